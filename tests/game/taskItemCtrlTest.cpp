// The task counter: the button block at the last needed triple, the count-down by arriving
// butterflies and the finished look with its bus announcement.
#include "engine/templates/Template.h"
#include "framework/EventDispatcher.h"
#include "game/PlayFixture.h"
#include "game/rules/ItemTypeRules.h"
#include "game/taskItemCtrl.h"

namespace playtest {
namespace {

class TaskCounterTest : public PlayTest {
 protected:
  // Init has to run before a test sends events, since it gives the counter its kind and target.
  // The counter stays alive after the return, so a test that makes several must destroy each one
  // itself.
  taskItemCtrl* Make(int id, int target) {
    auto t = engine::Template::Load("prefab/taskItem");
    engine::GameObject* go = engine::TryInstantiate(t.get());
    auto* c = go->GetComponent<taskItemCtrl>();
    c->Init(id, target);
    return c;
  }
};

TEST_F(TaskCounterTest, InitShowsTheUnfinishedLookWithTheTarget) {
  taskItemCtrl* c = Make(rules::kKindButterfly, 6);
  EXPECT_TRUE(c->weiwan->activeSelf());
  EXPECT_FALSE(c->wancheng->activeSelf());
  EXPECT_EQ(c->NumberText->text(), "x6");
  EXPECT_EQ(c->needNumber, 6);
  EXPECT_FALSE(c->complete);
  ASSERT_NE(c->sprite->sprite(), nullptr) << "the butterfly picture";
}

// The block needs a matching kind and at most three still to go. A need of 6 leaves 3 after the
// triple, so the buttons stay free; a need of 1 blocks as well, although it is less than a full
// triple.
TEST_F(TaskCounterTest, LastNeededTripleBlocksThePlayButtons) {
  struct Case {
    int need, clearedKind;
    bool blocked;
  };
  for (Case k : {Case{3, rules::kKindButterfly, true}, Case{6, rules::kKindButterfly, false},
                 Case{3, 7, false}, Case{1, rules::kKindButterfly, true}}) {
    SCOPED_TRACE(testing::Message() << "need " << k.need << ", cleared " << k.clearedKind);
    // The flag lives in a shared singleton, so a block set by the previous case would otherwise
    // carry over into this one.
    PlayerDataManger::Instance().ItemNotCanOnclicke = false;
    taskItemCtrl* c = Make(rules::kKindButterfly, k.need);
    EventDispatcher::Dispatch(KeyName::CheckTaskComplet, k.clearedKind, "");
    EXPECT_EQ(PlayerDataManger::Instance().ItemNotCanOnclicke, k.blocked);
    EXPECT_EQ(c->needNumber, k.need) << "a clear alone counts nothing";
    // Without this, the counter would still be listening and would react to the next case's event
    // too.
    engine::Engine::Get().DestroyImmediate(c->gameObject());
  }
}

TEST_F(TaskCounterTest, ButterfliesCountDownToTheFinishedLook) {
  EventLog heard;
  heard.Listen(KeyName::CheckAllTaskComplete);
  taskItemCtrl* c = Make(rules::kKindButterfly, 3);
  EventDispatcher::Dispatch(KeyName::CheckTaskItem, 7, "");
  EXPECT_EQ(c->needNumber, 3) << "another kind's butterfly";
  // Two of the three needed arrive, 3 to 2 to 1, which must neither change the look nor announce
  // anything.
  for (int i = 0; i < 2; ++i) EventDispatcher::Dispatch(KeyName::CheckTaskItem, rules::kKindButterfly, "");
  EXPECT_EQ(c->NumberText->text(), "x1");
  EXPECT_FALSE(c->complete);
  EXPECT_TRUE(heard.heard.empty());
  EventDispatcher::Dispatch(KeyName::CheckTaskItem, rules::kKindButterfly, "");
  EXPECT_TRUE(c->complete);
  EXPECT_FALSE(c->weiwan->activeSelf());
  EXPECT_TRUE(c->wancheng->activeSelf());
  EXPECT_EQ(heard.heard.size(), 1u);
  // A straggler still counts and announces again.
  EventDispatcher::Dispatch(KeyName::CheckTaskItem, rules::kKindButterfly, "");
  // The number is not held at zero: four arrivals against a target of 3 give -1.
  EXPECT_EQ(c->NumberText->text(), "x-1");
  EXPECT_EQ(heard.heard.size(), 2u);
}

TEST_F(TaskCounterTest, DestroyedCounterHearsNothing) {
  taskItemCtrl* c = Make(rules::kKindButterfly, 3);
  engine::Engine::Get().DestroyImmediate(c->gameObject());
  EventLog heard;
  heard.Listen(KeyName::CheckAllTaskComplete);
  // Three arrivals are exactly what this counter needed, so one that was still subscribed would
  // finish and announce it.
  for (int i = 0; i < 3; ++i) EventDispatcher::Dispatch(KeyName::CheckTaskItem, rules::kKindButterfly, "");
  EXPECT_TRUE(heard.heard.empty());
}

}  // namespace
}  // namespace playtest
