#pragma once
// One HTTP request at a time for a caller, with the reply text handed to the caller's callback
// on the main thread: a JSON POST bounded by its wait time, and a GET. The work runs on the
// framework's worker pool; only the queued callback touches the game.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Http.h"
#include "rewards/EDS.h"
#include "rewards/EventHandler.h"
#include "rewards/JsonOrClass.h"

class HttpHelper {
 public:
  struct HttpState {
    engine::HttpRequest request;
    EventHandler callback;
    std::any args;
    int waitTime = 0;
    bool timeout = false;
    std::optional<std::string> requestBody;
  };
  struct HttpStateJson {
    engine::HttpRequest request;
    EventHandler callback;
    std::string args;
    int waitTime = 0;
    bool timeout = false;
  };

  HttpHelper() = default;

  static JsonOrClass& JOC();
  static EDS& Eds();

  static void CreatePostHttpResponse(const std::string& url, const std::optional<std::string>& requestBody,
                                     const EventHandler& callback, int waitTime);
  static void CreateGetHttpResponseJson(const std::string& url, const EventHandler& callback, int waitTime);

  static void ReadCallback(const std::shared_ptr<HttpState>& state);
  static void ResponseCallback(const std::shared_ptr<HttpState>& state, engine::HttpResponse response);
  static void HttpGetReadCallback(const std::shared_ptr<HttpState>& state);
  static void TimeoutCallback(const std::any& arg);
};
