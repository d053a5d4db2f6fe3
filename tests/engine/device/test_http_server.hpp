// A tiny HTTP/1.1 server on loopback for download tests: fixed routes, one thread per
// connection, every response closes its connection. Unknown paths answer 404.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace devicetest {

// The fallback route is built with braces from status and body alone, so those two must stay the
// first fields, in this order.
struct TestRoute {
    int status = 200;
    std::string body;
    bool sendLength = true;      // false: no Content-Length, the body ends when the connection closes
    double stallSeconds = 0;     // wait this long (or until the server stops) before answering
};

// The acceptor thread starts one Serve thread for each connection. routes_ does not change after
// construction, so those threads read it without a lock; stop_ is guarded by mutex_, and the
// request count is atomic because tests read it while the server runs.
class TestHttpServer {
public:
    explicit TestHttpServer(std::map<std::string, TestRoute> routes) : routes_(std::move(routes)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listen_ < 0) throw std::runtime_error("test server: no socket");
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so tests running side by side do not collide;
        // getsockname then reads back the port that Url needs.
        addr.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 8) != 0)
            throw std::runtime_error("test server: cannot listen on loopback");
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because the thread uses listen_ at once and a throw above must not leave a
        // running thread behind.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~TestHttpServer() {
        {
            // The flag changes under the mutex so that a stalled Serve cannot check it, miss the
            // notification and then sleep through its whole stall.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // The acceptor must end first: until then it may still append to connections_, which the
        // next loop walks.
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listen_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    int Requests() const { return requests_.load(); }

private:
    void AcceptLoop() {
        while (!Stopping()) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms limit bounds how long a quiet server takes to notice stop_; a blocking
            // accept would hang the destructor.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        std::string request;
        char buf[1024];
        // The header may arrive in pieces, so reading goes on until its blank line, a closed
        // connection or a stop.
        while (request.find("\r\n\r\n") == std::string::npos && !Stopping()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, std::size_t(n));
        }
        // Counted before the stall and the route lookup, so waiting requests and 404s are
        // included.
        ++requests_;
        // "GET /path HTTP/1.1"
        auto first = request.find(' ');
        auto second = request.find(' ', first + 1);
        // For "GET /a.bin HTTP/1.1" the spaces are at 3 and 10, so this takes 6 characters from 4:
        // "/a.bin". A query string would stay part of the path.
        std::string path = first == std::string::npos ? "" : request.substr(first + 1, second - first - 1);
        auto it = routes_.find(path);
        TestRoute route = it != routes_.end() ? it->second : TestRoute{404, "not found"};
        if (route.stallSeconds > 0) {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::duration<double>(route.stallSeconds), [this] { return stop_; });
        }
        std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Test\r\n"
                           "Content-Type: application/octet-stream\r\nConnection: close\r\n";
        if (route.sendLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
        std::string response = head + "\r\n" + route.body;
        std::size_t sent = 0;
        while (sent < response.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
            // closed connection into an error return instead of a signal that would end the test
            // process.
            ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;  // the client gave up (size limit, timeout)
            sent += std::size_t(n);
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    bool Stopping() {
        std::lock_guard lock(mutex_);
        return stop_;
    }

    std::map<std::string, TestRoute> routes_;
    int listen_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor only, joined after it
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
};

}  // namespace devicetest
