/*
 * Queues three operations on the worker singleton and checks that they run in order on the
 * worker's own thread, and that one which throws is logged without stopping the next.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "framework/BackgroundWorker.h"

namespace {

TEST(BackgroundWorkerTest, RunsOperationsInOrderOffTheMainThreadAndLogsFailures) {
  engine::LogCapture log;
  BackgroundWorker::CreateInstance();
  BackgroundWorker* w = BackgroundWorker::Instance();
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w->ThreadID, std::this_thread::get_id());
  std::vector<int> order;  // written by the worker, read after the last operation signalled
  std::thread::id ranOn;
  std::promise<void> done;
  w->AddBackgroudOperation([&] {
    ranOn = std::this_thread::get_id();
    order.push_back(1);
  });
  w->AddBackgroudOperation([] { throw std::runtime_error("save failed"); });
  w->AddBackgroudOperation([&] {
    order.push_back(3);
    // Signalling must stay the last action: it orders the writes to order and ranOn before the
    // test thread's reads.
    done.set_value();
  });
  done.get_future().wait();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  EXPECT_EQ(ranOn, w->ThreadID);
  EXPECT_TRUE(log.Contains("save failed"));
  BackgroundWorker::DestroyInstance();
  EXPECT_FALSE(BackgroundWorker::HasInstance());
}

}  // namespace
