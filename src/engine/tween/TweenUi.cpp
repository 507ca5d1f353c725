// The conveniences for UI and audio components, kept apart so the core needs none of their headers.
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

TweenPtr Tweens::Fade(CanvasGroup* g, float end, float d) {
  // The lambdas hold a handle, and ToOn checks that the object is alive before calling them.
  Handle<CanvasGroup> h(g);
  return ToOn<float>(g, [h] { return h->alpha(); }, [h](float a) { h->set_alpha(a); }, end, d);
}

TweenPtr Tweens::Fade(Graphic* g, float end, float d) {
  Handle<Graphic> h(g);
  return ToOn<float>(
      g, [h] { return h->color().a; },
      [h](float a) {
        // Reads the whole colour back on each step and changes only alpha, so red, green and blue
        // set by other code during the fade are kept.
        Color c = h->color();
        c.a = a;
        h->set_color(c);
      },
      end, d);
}

TweenPtr Tweens::Fade(AudioSource* s, float end, float d) {
  Handle<AudioSource> h(s);
  return ToOn<float>(s, [h] { return h->volume(); }, [h](float v) { h->set_volume(v); }, end, d);
}

// Writes all four channels, alpha included, so with a Fade running on the same graphic the tween
// made later decides the alpha.
TweenPtr Tweens::ColorTo(Graphic* g, Color end, float d) {
  Handle<Graphic> h(g);
  return ToOn<Color>(g, [h] { return h->color(); }, [h](Color c) { h->set_color(c); }, end, d);
}

TweenPtr Tweens::Fill(Image* i, float end, float d) {
  Handle<Image> h(i);
  return ToOn<float>(i, [h] { return h->fillAmount(); }, [h](float f) { h->set_fillAmount(f); }, end, d);
}

}  // namespace engine
