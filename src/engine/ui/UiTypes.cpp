// The UI component types for templates, by name, with the fields templates set and clones copy.
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Each number is row times three plus column, so MiddleRight is 1 * 3 + 2 = 5. The childAlignment
// of the three layout groups and the alignment of Text share this table, so an edit reaches all
// four. Keep it above kUiTypes: objects at namespace scope in one source file are initialised from
// top to bottom, and the registration lambda reads this vector.
const std::vector<std::pair<std::string, int>> kAnchors = {
    {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
    {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};

// Lets a getter lambda return a Handle where the component's accessor gives a raw pointer, with C
// deduced from that pointer. The matching setters go the other way and unwrap with get().
template <class C>
Handle<C> H(C* p) { return Handle<C>(p); }

// Padding as [left, right, top, bottom].
Rect PaddingOf(const LayoutGroup& g) {
  RectOffset p = g.padding();
  // The Rect is only a carrier for four numbers here: x is left, y is right, width is top and
  // height is bottom. Padding of left 10, right 20, top 5 and bottom 8 becomes Rect(10, 20, 5, 8),
  // which must not be read as a position and size.
  return {static_cast<float>(p.left), static_cast<float>(p.right), static_cast<float>(p.top), static_cast<float>(p.bottom)};
}
void SetPadding(LayoutGroup& g, Rect r) {
  g.set_padding({static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)});
}

// Adds the fields that the horizontal and vertical groups have in common, so both accept the same
// names. G must derive from LayoutGroup, because the padding lambdas pass it to PaddingOf and
// SetPadding. A field put here appears on both types; one meant for a single type belongs at its
// own registration.
template <class G>
void HorizontalOrVertical(TypeBuilder<G>& b) {
  b.Property("padding", [](const G& g) { return PaddingOf(g); }, [](G& g, Rect r) { SetPadding(g, r); })
      .EnumProperty("childAlignment", &G::childAlignment, &G::set_childAlignment, kAnchors)
      .Property("spacing", &G::spacing, &G::set_spacing)
      .Property("childForceExpandWidth", &G::childForceExpandWidth, &G::set_childForceExpandWidth)
      .Property("childForceExpandHeight", &G::childForceExpandHeight, &G::set_childForceExpandHeight)
      .Property("childControlWidth", &G::childControlWidth, &G::set_childControlWidth)
      .Property("childControlHeight", &G::childControlHeight, &G::set_childControlHeight)
      .Property("reverseArrangement", &G::reverseArrangement, &G::set_reverseArrangement);
}

// The constructor of this object receives the lambda that describes the component types, so
// defining the object is the whole registration. No other code here refers to it, so the object
// file has to be linked in for its own sake; a linker may drop an unreferenced member of a static
// library. The strings are the names template files use, so renaming one breaks the templates that
// contain it.
const TypeRegistration kUiTypes([](TypeRegistry& r) {
  // cullingMask is unsigned in the setter but travels as an int, and the casts keep the bit
  // pattern: -1 in a template sets all 32 bits. The clearFlags numbers start at 1, unlike the
  // other name tables, so 0 has no name there.
  r.Register<Camera>("Camera")
      .Property("orthographic", &Camera::orthographic, &Camera::set_orthographic)
      .Property("orthographicSize", &Camera::orthographicSize, &Camera::set_orthographicSize)
      .Property("depth", &Camera::depth, &Camera::set_depth)
      .Property("cullingMask", [](const Camera& c) { return static_cast<int>(c.cullingMask()); },
                [](Camera& c, int m) { c.set_cullingMask(static_cast<uint32_t>(m)); })
      .EnumProperty("clearFlags", &Camera::clearFlags, &Camera::set_clearFlags,
                    {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}})
      .Property("backgroundColor", &Camera::backgroundColor, &Camera::set_backgroundColor)
      .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::set_nearClipPlane)
      .Property("farClipPlane", &Camera::farClipPlane, &Camera::set_farClipPlane)
      .Property("rect", &Camera::rect, &Camera::set_rect);

  // worldCamera is exposed as a Handle<Camera>, while the component itself is given the raw
  // pointer from get().
  r.Register<Canvas>("Canvas")
      .EnumProperty("renderMode", &Canvas::renderMode, &Canvas::set_renderMode,
                    {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}})
      .Property("worldCamera", [](const Canvas& c) { return H(c.worldCamera()); },
                [](Canvas& c, Handle<Camera> h) { c.set_worldCamera(h.get()); })
      .Property("planeDistance", &Canvas::planeDistance, &Canvas::set_planeDistance)
      .Property("sortingLayerName", &Canvas::sortingLayerName, &Canvas::set_sortingLayerName)
      .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::set_sortingOrder)
      .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::set_overrideSorting)
      .Property("pixelPerfect", &Canvas::pixelPerfect, &Canvas::set_pixelPerfect);

  // MatchWidthOrHeight is a value of screenMatchMode, while matchWidthOrHeight is a separate
  // property of its own; a template can set both. The fields of the different scale modes are all
  // registered side by side, whichever mode is chosen.
  r.Register<CanvasScaler>("CanvasScaler")
      .EnumProperty("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::set_uiScaleMode,
                    {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}})
      .Property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::set_referenceResolution)
      .EnumProperty("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::set_screenMatchMode,
                    {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}})
      .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::set_matchWidthOrHeight)
      .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::set_scaleFactor)
      .Property("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit, &CanvasScaler::set_referencePixelsPerUnit);

  // The blockingObjects numbers combine as bits: All is 3, which is TwoD 1 plus ThreeD 2.
  r.Register<GraphicRaycaster>("GraphicRaycaster")
      .Property("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
                &GraphicRaycaster::set_ignoreReversedGraphics)
      .EnumProperty("blockingObjects", &GraphicRaycaster::blockingObjects, &GraphicRaycaster::set_blockingObjects,
                    {{"None", 0}, {"TwoD", 1}, {"ThreeD", 2}, {"All", 3}});
  r.Register<EventSystem>("EventSystem")
      .Property("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::set_pixelDragThreshold);
  // Registered without properties: a template can name this component but has no field to set on
  // it.
  r.Register<StandaloneInputModule>("StandaloneInputModule");

  // Holds the fields shared by what is drawn. Image, RawImage and Text name it as their Base and
  // list only their own additions, so a field common to all three belongs here.
  r.Register<Graphic>("Graphic")
      .Property("color", &Graphic::color, &Graphic::set_color)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget);
  // "type" and "imageType" use the same getter and setter, so both names reach one value, and a
  // new image type has to be added to both tables. maskable is registered here rather than on
  // Graphic, so RawImage and Text do not list it. fillOrigin has no name table, so it is given as
  // a plain value, unlike fillMethod.
  r.Register<Image>("Image")
      .Base<Graphic>()
      .Property("maskable", &Image::maskable, &Image::set_maskable)
      .Property("sprite", &Image::sprite, &Image::set_sprite)
      .EnumProperty("type", &Image::type, &Image::set_type, {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}})
      // "type" is the component key in template files, so templates set the image type under this name.
      .EnumProperty("imageType", &Image::type, &Image::set_type,
                    {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}})
      .Property("preserveAspect", &Image::preserveAspect, &Image::set_preserveAspect)
      .Property("fillCenter", &Image::fillCenter, &Image::set_fillCenter)
      .EnumProperty("fillMethod", &Image::fillMethod, &Image::set_fillMethod,
                    {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}})
      .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
      .Property("fillClockwise", &Image::fillClockwise, &Image::set_fillClockwise)
      .Property("fillOrigin", &Image::fillOrigin, &Image::set_fillOrigin);
  r.Register<RawImage>("RawImage")
      .Base<Graphic>()
      .Property("texture", &RawImage::texture, &RawImage::set_texture)
      .Property("uvRect", &RawImage::uvRect, &RawImage::set_uvRect);
  // alignment takes the nine names of kAnchors, the same ones the layout groups use. In fontStyle,
  // BoldAndItalic is 3, the sum of Bold 1 and Italic 2. The two overflow tables agree on Overflow
  // as 1 but differ at 0, which is Wrap horizontally and Truncate vertically.
  r.Register<Text>("Text")
      .Base<Graphic>()
      .Property("text", &Text::text, &Text::set_text)
      .Property("font", &Text::font, &Text::set_font)
      .Property("fontSize", &Text::fontSize, &Text::set_fontSize)
      .EnumProperty("fontStyle", &Text::fontStyle, &Text::set_fontStyle,
                    {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}})
      .EnumProperty("alignment", &Text::alignment, &Text::set_alignment, kAnchors)
      .Property("lineSpacing", &Text::lineSpacing, &Text::set_lineSpacing)
      .Property("supportRichText", &Text::supportRichText, &Text::set_supportRichText)
      .EnumProperty("horizontalOverflow", &Text::horizontalOverflow, &Text::set_horizontalOverflow, {{"Wrap", 0}, {"Overflow", 1}})
      .EnumProperty("verticalOverflow", &Text::verticalOverflow, &Text::set_verticalOverflow, {{"Truncate", 0}, {"Overflow", 1}})
      .Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::set_resizeTextForBestFit);

  r.Register<CanvasGroup>("CanvasGroup")
      .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::set_interactable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::set_blocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::set_ignoreParentGroups);
  r.Register<RectMask>("RectMask");
  r.Register<ImageMask>("ImageMask").Property("showMaskGraphic", &ImageMask::showMaskGraphic, &ImageMask::set_showMaskGraphic);

  // Describes the Selectable fields on whatever builder it is given. The lambdas take Selectable
  // by reference, so they do not depend on the builder's own type.
  auto selectable = [](auto& b) {
    using S = Selectable;
    // transition goes through as a bare int without a name table, so a template must give the
    // number of an existing Transition value. Each colour is one member of a ColorBlock, so its
    // setter copies the block, changes that member and stores the whole block again: setting
    // pressedColor leaves normalColor as it was, in whatever order the four are applied. The b
    // inside those setters is the local ColorBlock, not the builder.
    b.Property("interactable", [](const S& s) { return s.interactable(); }, [](S& s, bool v) { s.set_interactable(v); })
        .Property("targetGraphic", [](const S& s) { return s.targetGraphicHandle(); },
                  [](S& s, Handle<Graphic> g) { s.set_targetGraphic(g.get()); })
        .Property("transition", [](const S& s) { return static_cast<int>(s.transition()); },
                  [](S& s, int t) { s.set_transition(static_cast<Selectable::Transition>(t)); })
        .Property("normalColor", [](const S& s) { return s.colors().normalColor; },
                  [](S& s, Color c) { ColorBlock b = s.colors(); b.normalColor = c; s.set_colors(b); })
        .Property("highlightedColor", [](const S& s) { return s.colors().highlightedColor; },
                  [](S& s, Color c) { ColorBlock b = s.colors(); b.highlightedColor = c; s.set_colors(b); })
        .Property("pressedColor", [](const S& s) { return s.colors().pressedColor; },
                  [](S& s, Color c) { ColorBlock b = s.colors(); b.pressedColor = c; s.set_colors(b); })
        .Property("disabledColor", [](const S& s) { return s.colors().disabledColor; },
                  [](S& s, Color c) { ColorBlock b = s.colors(); b.disabledColor = c; s.set_colors(b); });
  };
  // The lambda takes its builder by non-const reference, so the builder is kept in a local
  // variable and passed by name.
  auto sel = r.Register<Selectable>("Selectable");
  selectable(sel);
  // Has no fields of its own here; what a template can set comes through Base<Selectable>.
  r.Register<Button>("Button").Base<Selectable>();
  r.Register<ToggleGroup>("ToggleGroup").Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::set_allowSwitchOff);
  // isOn is written through SetIsOnWithoutNotify, not a plain setter, so a template load or a
  // clone takes that path. Keep this in mind before swapping the setter, as the text and value
  // fields further down follow the same pattern.
  r.Register<Toggle>("Toggle")
      .Base<Selectable>()
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Property("graphic", [](const Toggle& t) { return H(t.graphic()); }, [](Toggle& t, Handle<Graphic> g) { t.set_graphic(g.get()); })
      .Property("group", [](const Toggle& t) { return H(t.group()); }, [](Toggle& t, Handle<ToggleGroup> g) { t.set_group(g.get()); });
  // textComponent is a Handle<Text> but placeholder is a Handle<Graphic>, so an Image can serve as
  // the placeholder as well as a Text.
  r.Register<InputField>("InputField")
      .Base<Selectable>()
      .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
      .Property("characterLimit", &InputField::characterLimit, &InputField::set_characterLimit)
      .Property("textComponent", [](const InputField& f) { return H(f.textComponent()); },
                [](InputField& f, Handle<Text> t) { f.set_textComponent(t.get()); })
      .Property("placeholder", [](const InputField& f) { return H(f.placeholder()); },
                [](InputField& f, Handle<Graphic> g) { f.set_placeholder(g.get()); });
  // value uses SetValueWithoutNotify, while size and numberOfSteps use their ordinary setters.
  r.Register<Scrollbar>("Scrollbar")
      .Base<Selectable>()
      .Property("handleRect", [](const Scrollbar& s) { return H(s.handleRect()); },
                [](Scrollbar& s, Handle<RectTransform> h) { s.set_handleRect(h.get()); })
      .EnumProperty("direction", &Scrollbar::direction, &Scrollbar::set_direction,
                    {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}})
      .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
      .Property("size", &Scrollbar::size, &Scrollbar::set_size)
      .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::set_numberOfSteps);
  // Unlike Scrollbar and Dropdown, this type does not name Selectable as its Base, so fields such
  // as interactable and normalColor are not offered on it. The content, viewport and both
  // scrollbars are references to other components and pass through handles.
  r.Register<ScrollView>("ScrollView")
      .Property("content", [](const ScrollView& s) { return H(s.content()); },
                [](ScrollView& s, Handle<RectTransform> h) { s.set_content(h.get()); })
      .Property("viewport", [](const ScrollView& s) { return H(s.viewport()); },
                [](ScrollView& s, Handle<RectTransform> h) { s.set_viewport(h.get()); })
      .Property("horizontal", &ScrollView::horizontal, &ScrollView::set_horizontal)
      .Property("vertical", &ScrollView::vertical, &ScrollView::set_vertical)
      .EnumProperty("movementType", &ScrollView::movementType, &ScrollView::set_movementType,
                    {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}})
      .Property("elasticity", &ScrollView::elasticity, &ScrollView::set_elasticity)
      .Property("inertia", &ScrollView::inertia, &ScrollView::set_inertia)
      .Property("decelerationRate", &ScrollView::decelerationRate, &ScrollView::set_decelerationRate)
      .Property("scrollSensitivity", &ScrollView::scrollSensitivity, &ScrollView::set_scrollSensitivity)
      .Property("horizontalScrollbar", [](const ScrollView& s) { return H(s.horizontalScrollbar()); },
                [](ScrollView& s, Handle<Scrollbar> b) { s.set_horizontalScrollbar(b.get()); })
      .Property("verticalScrollbar", [](const ScrollView& s) { return H(s.verticalScrollbar()); },
                [](ScrollView& s, Handle<Scrollbar> b) { s.set_verticalScrollbar(b.get()); });
  // Options travel as a list of strings: the getter collects only the text of each entry, so
  // anything else an option holds is not carried over. The setter clears the list before adding,
  // so applying ["A", "B"] twice still leaves two options, and an empty list removes them all.
  r.Register<Dropdown>("Dropdown")
      .Base<Selectable>()
      .Property("captionText", [](const Dropdown& d) { return H(d.captionText()); },
                [](Dropdown& d, Handle<Text> t) { d.set_captionText(t.get()); })
      .Property("options", [](const Dropdown& d) {
                  std::vector<std::string> v;
                  for (auto& o : d.options) v.push_back(o.text);
                  return v;
                },
                [](Dropdown& d, std::vector<std::string> v) { d.ClearOptions(); d.AddOptions(v); })
      .Property("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify);

  // HorizontalOrVertical needs a named builder to bind its non-const reference, hence the locals h
  // and v.
  auto h = r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  HorizontalOrVertical(h);
  auto v = r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  HorizontalOrVertical(v);
  // Registered by its own chain, since the expand, control and reverse fields of the other two
  // groups are not listed for it. Padding keeps the same left, right, top, bottom order. The
  // startCorner numbers are not those of kAnchors: UpperRight is 1 here but 2 there, and LowerLeft
  // is 2 here but 6 there, so the tables cannot be swapped.
  r.Register<GridLayoutGroup>("GridLayoutGroup")
      .Property("padding", [](const GridLayoutGroup& g) { return PaddingOf(g); }, [](GridLayoutGroup& g, Rect p) { SetPadding(g, p); })
      .EnumProperty("childAlignment", &GridLayoutGroup::childAlignment, &GridLayoutGroup::set_childAlignment, kAnchors)
      .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::set_cellSize)
      .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::set_spacing)
      .EnumProperty("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::set_startCorner,
                    {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}})
      .EnumProperty("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::set_startAxis, {{"Horizontal", 0}, {"Vertical", 1}})
      .EnumProperty("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::set_constraint,
                    {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}})
      .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::set_constraintCount);
  // Both axes use the same three names and numbers but are set independently, so a template can
  // leave the width Unconstrained and fit the height to PreferredSize. Extend both tables
  // together.
  r.Register<ContentSizeFitter>("ContentSizeFitter")
      .EnumProperty("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::set_horizontalFit,
                    {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}})
      .EnumProperty("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::set_verticalFit,
                    {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
  // The size fields come in width and height pairs with separate setters, so a template may set
  // one axis without the other.
  r.Register<LayoutElement>("LayoutElement")
      .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::set_ignoreLayout)
      .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::set_minWidth)
      .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::set_minHeight)
      .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::set_preferredWidth)
      .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::set_preferredHeight)
      .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::set_flexibleWidth)
      .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::set_flexibleHeight)
      .Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::set_layoutPriority);
});

}  // namespace
}  // namespace engine
