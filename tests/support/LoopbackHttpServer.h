/*
 * Listens on a free loopback port from construction to destruction. One thread accepts connections
 * and gives each its own worker, which reads one request, records it, asks the handler for a
 * reply, sends it and closes the connection. The recorded requests and the list of workers share
 * one lock, and an atomic flag tells the loops to end. The handler runs on the worker threads,
 * possibly on several at once, so whatever it touches must allow for that and must outlive the
 * server.
 */
#pragma once
// A small HTTP/1.1 server on the loopback address for tests of the game's web roads: it answers
// each request from a handler, records what was asked, and can answer slowly, redirect or drop
// the connection without a reply.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method, target, body;  // target: path and query as sent
    std::map<std::string, std::string> headers;  // names lower-cased
  };
  // dropConnection wins over endless, and both take effect only after the delay. An endless reply
  // uses the status and content type but ignores body and headers.
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;
    bool dropConnection = false;  // close without answering
    bool endless = false;         // stream a body of no announced size until the client hangs up
    std::map<std::string, std::string> headers;
  };
  using Handler = std::function<Reply(const Request&)>;

  // The socket is already listening when the constructor returns, so a client may connect at once
  // and waits in the backlog until it is accepted. The thread starts last because it needs the
  // finished socket.
  explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below, so servers
    // running side by side do not collide.
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 64);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    // The order matters: once the accepting thread has been joined, no more workers are added, and
    // the list can be walked without the lock. Holding the lock here could block a worker that
    // still has to record its request.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
    for (auto& t : workers_)
      if (t.joinable()) t.join();
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Hands out a copy made under the lock, so a test can look through it while workers go on
  // recording.
  std::vector<Request> Requests() const {
    std::lock_guard<std::mutex> l(lock_);
    return requests_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The wait ends after 50 ms even without a client, so that the stop flag is seen soon; a
      // bare accept could block for good.
      if (::poll(&p, 1, 50) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard<std::mutex> l(lock_);
      workers_.emplace_back([this, c] { Answer(c); });
    }
  }
  static std::string Lower(std::string s) {
    // The cast is needed because tolower is undefined for negative values, which a plain char may
    // hold.
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  }
  void Answer(int c) {
    std::string in;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    // The header may arrive in several pieces, so reading goes on until the blank line. A client
    // that stays silent for two seconds or hangs up first is closed without being recorded or
    // reaching the handler.
    while (headerEnd == std::string::npos) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      in.append(buf, static_cast<size_t>(n));
      headerEnd = in.find("\r\n\r\n");
    }
    if (headerEnd == std::string::npos) {
      ::close(c);
      return;
    }
    Request r;
    const std::string head = in.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    // The target lies between the first and the last space: in "GET /a?b=1 HTTP/1.1" these are at
    // 3 and 10, which leaves the six characters "/a?b=1".
    const size_t s1 = first.find(' '), s2 = first.rfind(' ');
    r.method = first.substr(0, s1);
    r.target = first.substr(s1 + 1, s2 - s1 - 1);
    // Here "at" stands on the line break before each header, hence the steps of two. A request
    // line without headers skips the loop, and a repeated name keeps its last value.
    for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
      const size_t next = head.find("\r\n", at + 2);
      const std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        size_t v = colon + 1;
        while (v < line.size() && line[v] == ' ') ++v;
        r.headers[Lower(line.substr(0, colon))] = line.substr(v);
      }
      at = next;
    }
    // Part of the body may have come along with the header; the rest is read only if a
    // content-length announces it.
    r.body = in.substr(headerEnd + 4);
    if (auto it = r.headers.find("content-length"); it != r.headers.end()) {
      const size_t want = std::stoul(it->second);
      while (r.body.size() < want) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        r.body.append(buf, static_cast<size_t>(n));
      }
    }
    {
      // Recorded before the handler and the delay, so a request is listed even if its client gives
      // up waiting. The lock is released before the handler runs, so a slow one does not hold up
      // other requests.
      std::lock_guard<std::mutex> l(lock_);
      requests_.push_back(r);
    }
    Reply reply = handler_(r);
    // Waits in slices of 10 ms so that a long delay does not hold up the destructor.
    for (int waited = 0; waited < reply.delayMs && !stop_; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (reply.endless && !reply.dropConnection && !stop_) {
      const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType +
                               "\r\nConnection: close\r\n\r\n";
      const std::string chunk(64 * 1024, 'x');
      // MSG_NOSIGNAL turns a client's hanging up into a failed send; otherwise SIGPIPE could end
      // the whole test program.
      bool open = ::send(c, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
      while (open && !stop_) open = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0;
      ::close(c);
      return;
    }
    if (!reply.dropConnection && !stop_) {
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType +
                        "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
      for (auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
      out += "\r\n" + reply.body;
      // send may take only part of the text, so the loop continues from what has gone out.
      for (size_t sent = 0; sent < out.size();) {
        ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
    }
    ::close(c);
  }

  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // Guards both requests_ and workers_; mutable so that the const Requests() can take it.
  mutable std::mutex lock_;
  std::vector<Request> requests_;
  std::vector<std::thread> workers_;
};

}  // namespace testsupport
