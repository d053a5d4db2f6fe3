#include "engine/device/net.hpp"

#include <SDL.h>
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/main_thread.hpp"

namespace engine {
namespace {

// Set when the process shuts the workers down: transfers in flight abort at their next progress
// tick instead of holding the exit up for their full time limit.
std::atomic<bool> gShuttingDown{false};

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t.body.size() + n > t.maxBytes) {
        t.tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t.body.append(data, n);
    return n;
}

int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return gShuttingDown.load() ? 1 : 0; }

bool HasHttpScheme(std::string_view url) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    std::string head;
    for (char c : url.substr(0, 8)) head += lower(c);
    return head.starts_with("http://") || head.starts_with("https://");
}

class Workers {
public:
    Workers() {
        // The queue the jobs post to must outlive the workers, so it is made first (statics are
        // destroyed in the reverse order of their construction).
        MainThreadQueue::Shared();
        // Library set-up on the calling thread rather than in a worker, whose per-thread state
        // from the set-up would outlive it.
        InitCurlOnce();
        // SDL threads, because the image decoder leaves SDL's per-thread error text behind and
        // only SDL's own threads free it when they end.
        for (int i = 0; i < kThreads; ++i)
            if (SDL_Thread* t = SDL_CreateThread(&Workers::Entry, "net-worker", this)) threads_.push_back(t);
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            jobs_.clear();
        }
        gShuttingDown = true;
        wake_.notify_all();
        for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
    }
    // False when no worker could be started; the job is then not run.
    bool Submit(std::function<void()> job) {
        if (threads_.empty()) return false;
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
        return true;
    }

private:
    static constexpr int kThreads = 2;
    static int Entry(void* self) {
        static_cast<Workers*>(self)->Run();
        return 0;
    }
    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            try {
                job();
            } catch (...) {
                // Jobs report through their own results; one that throws is simply over.
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<SDL_Thread*> threads_;
    bool stop_ = false;
};

}  // namespace

std::string_view NetFailureName(NetFailure failure) {
    switch (failure) {
        case NetFailure::None: return "success";
        case NetFailure::BadAddress: return "bad address";
        case NetFailure::Network: return "network error";
        case NetFailure::HttpStatus: return "HTTP error status";
        case NetFailure::TooLarge: return "too large";
        case NetFailure::NotAnImage: return "not an image";
        case NetFailure::Timeout: return "timeout";
    }
    return "unknown";
}

HttpResult HttpGet(const std::string& url, const HttpLimits& limits) {
    HttpResult result;
    if (!HasHttpScheme(url)) {
        result.failure = NetFailure::BadAddress;
        result.message = "only http and https addresses are fetched";
        return result;
    }
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.failure = NetFailure::Network;
        result.message = "could not start an HTTP transfer";
        return result;
    }
    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    char error[CURL_ERROR_SIZE] = {};
    auto ms = [](double s) { return long(s > 0 ? s * 1000 : 1); };
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(limits.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms(limits.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms(limits.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "earlymaths/1");

    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    std::string detail = error[0] ? std::string(error) : std::string(curl_easy_strerror(rc));
    if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        result.failure = NetFailure::TooLarge;
        result.message = "the body is over the limit of " + std::to_string(limits.maxBytes) + " bytes";
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        result.failure = NetFailure::Timeout;
        result.message = detail;
    } else if (rc == CURLE_UNSUPPORTED_PROTOCOL || rc == CURLE_URL_MALFORMAT) {
        result.failure = NetFailure::BadAddress;
        result.message = detail;
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        result.failure = NetFailure::Network;
        result.message = "cancelled at shutdown";
    } else if (rc != CURLE_OK) {
        result.failure = NetFailure::Network;
        result.message = detail;
    } else if (result.status < 200 || result.status > 299) {
        result.failure = NetFailure::HttpStatus;
        result.message = "the server answered " + std::to_string(result.status);
    }
    if (result.ok())
        result.body = std::move(transfer.body);
    return result;
}

bool RunInBackground(std::function<void()> job) {
    if (!job) return false;
    static Workers workers;
    return workers.Submit(std::move(job));
}

}  // namespace engine
