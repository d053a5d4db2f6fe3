// HTTP GET with hard limits, and the background workers that run it. Downloads never run on the
// main thread: a job runs on a worker and posts its result through MainThreadQueue::Shared(),
// where objects may be touched again.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class NetFailure {
    None,        // success
    BadAddress,  // not an http(s) address; nothing was sent
    Network,     // could not connect, resolve, or the transfer broke off
    HttpStatus,  // the server answered with a status of 400 or more
    TooLarge,    // the body is over the size limit (announced or actually sent)
    NotAnImage,  // the body is not a PNG or JPEG that decodes (image downloads only)
    Timeout,     // the whole request took longer than its time limit
};
std::string_view NetFailureName(NetFailure failure);

struct HttpLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    double timeoutSeconds = 20;         // the whole request, connection included
    double connectTimeoutSeconds = 10;
    int maxRedirects = 3;               // redirects stay on http and https
};

struct HttpResult {
    NetFailure failure = NetFailure::None;
    long status = 0;      // HTTP status when one was received
    std::string body;     // empty unless the request succeeded
    std::string message;  // what went wrong, for the log
    bool ok() const { return failure == NetFailure::None; }
};

// Blocking GET of an http:// or https:// address. Any thread; never throws.
HttpResult HttpGet(const std::string& url, const HttpLimits& limits = {});

// Runs a job on one of a few process-wide worker threads, in submission order per worker.
// Jobs must not touch game objects; they post their results to MainThreadQueue::Shared().
// At process exit the jobs already running are waited for (their own time limits bound the
// wait) and queued ones are dropped. Returns false, without running the job, when no worker
// thread could be started (or the job is empty).
bool RunInBackground(std::function<void()> job);

}  // namespace engine
