// Host messages reach the named scene object's receivers by method name, on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/GameObject.h"
#include "host/HostMessageReceiver.h"
#include "host/HostMessenger.h"
#include "HostFixture.h"

using namespace host;

namespace {

class MessageTest : public hosttest::HostTest {};

class BonusReceiver : public HostMessageReceiver {
 public:
  BonusReceiver() {
    RegisterMessage(names::kIsBonusShowMessage, [this](const std::string& arg) {
      args.push_back(arg);
      threads.push_back(std::this_thread::get_id());
    });
  }
  std::vector<std::string> args;
  std::vector<std::thread::id> threads;
};

TEST_F(MessageTest, AMessageReachesTheNamedObjectsMethod) {
  auto* go = engine::GameObject::Create(names::kMessageObject);
  auto* r = go->AddComponent<BonusReceiver>();
  // The same component on another object: its empty list shows that delivery goes by object name,
  // not to every receiver of the method.
  auto* other = engine::GameObject::Create("Other")->AddComponent<BonusReceiver>();
  // The receiver registered under the constant while the literal is sent here, so this also pins
  // the constant's text.
  EXPECT_EQ(HostMessenger::Deliver(names::kMessageObject, "isBonusShow", "1"), MessageDelivery::Delivered);
  EXPECT_EQ(r->args, std::vector<std::string>{"1"});
  EXPECT_TRUE(other->args.empty());

  EXPECT_EQ(HostMessenger::Deliver(names::kMessageObject, "unknownMessage", ""), MessageDelivery::NoReceiver);
  EXPECT_EQ(HostMessenger::Deliver("Nobody", "isBonusShow", ""), MessageDelivery::NoObject);
}

TEST_F(MessageTest, TheHostsFlagChangeArrivesAtTheNextFrameFromAnyThread) {
  auto* r = engine::GameObject::Create(names::kMessageObject)->AddComponent<BonusReceiver>();
  // The join ends the worker before the next check, so the empty list means the message is waiting
  // for a frame, not that the thread has yet to run.
  std::thread([] { SimulatedHost::Get().SetBonusShow(false); }).join();
  EXPECT_TRUE(r->args.empty());
  Frames(1);
  ASSERT_EQ(r->args.size(), 1u);
  EXPECT_EQ(r->threads[0], std::this_thread::get_id());
  EXPECT_FALSE(Host().settings().bonusShow);
}

TEST_F(MessageTest, UndeliveredAndFailingMessagesAreLogged) {
  engine::LogCapture logs;
  // No object with the message name exists yet, so the frame finds nobody and logs it.
  Host().SendBonusShowMessage();
  Frames(1);
  EXPECT_TRUE(logs.Contains("no such object"));

  class Failing : public HostMessageReceiver {
   public:
    Failing() {
      // The message is handled inside the frame, so an exception that got out of the receiver
      // would surface at Frames and fail the test there.
      RegisterMessage("isBonusShow", [](const std::string&) { throw engine::NullReferenceError("gone"); });
    }
  };
  engine::GameObject::Create(names::kMessageObject)->AddComponent<Failing>();
  EXPECT_NO_THROW(Host().SendBonusShowMessage());
  Frames(1);
  EXPECT_TRUE(logs.Contains("gone"));
}

}  // namespace
