/*
 * Runs POST and GET requests on a worker and queues the reply text for the main thread. The Create
 * methods check the address, fill a shared HttpState and start the worker, which waits in Fetch
 * and then delivers. Failures differ: a failed POST hands its callback the text "error", while a
 * failed GET is only logged. A refused address starts no request and calls nothing back.
 */
#include "legacy/HttpHelper.h"

#include <nlohmann/json.hpp>

#include "framework/LOG.h"
#include "framework/LoomUtil.h"
#include "framework/UpdateManager.h"

namespace {
UpdateManager::EventHandler TimeoutHandler() { return UpdateManager::EventHandler(&HttpHelper::TimeoutCallback); }

void Deliver(const EventHandler& callback, const std::string& text) {
  // An empty callback would throw when called, so nothing is queued for it.
  if (!callback) return;
  // The text travels as a copy inside std::any, since the worker's string may be gone when the
  // callback runs. A receiver has to cast it to std::string.
  LoomUtil::QueueOnMainThread([callback](const std::any& reply) { callback(reply); }, std::any(text));
}
}  // namespace

JsonOrClass& HttpHelper::JOC() {
  static JsonOrClass joc;
  return joc;
}

EDS& HttpHelper::Eds() {
  static EDS eds;
  return eds;
}

void HttpHelper::TimeoutCallback(const std::any&) {}

void HttpHelper::CreatePostHttpResponse(const std::string& url, const std::optional<std::string>& requestBody,
                                        const EventHandler& callback, int waitTime) {
  Log::Info("---POST URL--->" + engine::Http::WithoutQuery(url));
  if (auto why = engine::Http::Refusal(url)) {
    Log::Error("服务端报错：" + *why);
    return;
  }
  // Shared because the worker and the delayed call both hold the state after this method has
  // returned.
  auto state = std::make_shared<HttpState>();
  state->request.method = "POST";
  state->request.url = url;
  state->request.headers["Content-Type"] = "application/json";
  state->request.timeoutMs = waitTime;
  state->callback = callback;
  state->waitTime = waitTime;
  state->requestBody = requestBody;
  LoomUtil::RunAsync([state] { ReadCallback(state); });
}

void HttpHelper::ReadCallback(const std::shared_ptr<HttpState>& state) {
  if (state->requestBody) {
    // The body is the outgoing JSON of a server road: only its size reaches the log.
    Log::Info("参数requestBody:(" + std::to_string(state->requestBody->size()) + " bytes)");
    state->request.body = state->requestBody;
  }
  // Set up before Fetch, which holds this thread until it has a result. The wait is turned from
  // milliseconds into seconds, so 5000 becomes 5.0.
  UpdateManager::GetInstance()->DelayCall(TimeoutHandler(), static_cast<float>(state->waitTime) / 1000.0f, std::any(state));
  engine::HttpResponse response = engine::Http::Fetch(state->request);
  if (!response.ok) {
    Log::Error("服务端报错：" + response.error);
    Deliver(state->callback, "error");
    return;
  }
  ResponseCallback(state, std::move(response));
}

void HttpHelper::ResponseCallback(const std::shared_ptr<HttpState>& state, engine::HttpResponse response) {
  if (state->timeout) return;
  UpdateManager::GetInstance()->RemoveDelayCall(TimeoutHandler());
  Deliver(state->callback, response.body);
}

void HttpHelper::CreateGetHttpResponseJson(const std::string& url, const EventHandler& callback, int waitTime) {
  Log::Info("--Get URL--->" + engine::Http::WithoutQuery(url));
  if (auto why = engine::Http::Refusal(url)) {
    Log::Error("服务端报错：" + *why);
    return;
  }
  auto state = std::make_shared<HttpState>();
  state->request.url = url;
  state->callback = callback;
  state->waitTime = waitTime;
  LoomUtil::RunAsync([state] { HttpGetReadCallback(state); });
}

void HttpHelper::HttpGetReadCallback(const std::shared_ptr<HttpState>& state) {
  engine::HttpResponse response = engine::Http::Fetch(state->request);
  if (!response.ok) {
    Log::Error("服务端报错：" + response.error);
    return;
  }
  // A reply that is not JSON never reaches the caller.
  if (nlohmann::json::parse(response.body, nullptr, false).is_discarded()) {
    Log::Error("服务端报错：reply is not JSON (" + std::to_string(response.body.size()) + " bytes)");
    return;
  }
  // The parse above only checks the reply; the callback gets the original text and has to parse it
  // itself.
  Deliver(state->callback, response.body);
}
