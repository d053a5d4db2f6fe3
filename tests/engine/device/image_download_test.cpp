// Image downloads against a local server on loopback: each kind of result, and delivery only to
// an owner that still lives.
#include "engine/device/image_download.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "test_http_server.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/render_system.hpp"

namespace engine {
namespace {

using devicetest::TestHttpServer;
using devicetest::TestRoute;

// A 2x2 RGBA PNG: red, green / blue, half-transparent white.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
    "\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d"
    "\x24\x00\x00\x00\x13\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0"
    "\x1f\x0c\x81\x34\x08\x34\x00\x00\x49\x49\x09\x78\x28\xa0\xdb\x77"
    "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    76);

// Downloads from a local server and checks what reaches the callback. A request's outcome is
// delivered through the main-thread queue, which engine frames drain, so a test has to keep
// stepping the engine while it waits. A successful result carries RGBA pixels ready to become a
// texture; a failed one carries its kind, the HTTP status and no pixels. A request may also name
// an owner object, and its result is dropped once that object is destroyed.
class ImageDownloadTest : public ::testing::Test {
protected:
    // Runs once, before the first request of the suite, so that loopback traffic does not go
    // through a configured proxy.
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1,localhost", 1); }

    // Runs frames (which drain the main-thread queue) until the condition holds or 5 s pass.
    bool RunUntil(const std::function<bool()>& condition) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the deadline, so one that already holds returns true
        // without running a frame.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            eng.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::optional<DownloadedImage> Download(const std::string& url, ImageDownloadOptions options = {}) {
        std::optional<DownloadedImage> result;
        // The empty second argument means no owner, so delivery depends on no object. The callback
        // gets a mutable image and may move the pixels out instead of copying them.
        DownloadImage(url, {}, [&](DownloadedImage& image) { result = std::move(image); }, options);
        EXPECT_FALSE(result) << "the result must come through the main-thread queue, not inline";
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); })) << url;
        return result;
    }

    Engine eng;
};

TEST_F(ImageDownloadTest, PngArrivesAsRgbaPixels) {
    TestHttpServer server({{"/promo.png", {200, kPng}}});
    auto image = Download(server.Url("/promo.png"));
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->ok()) << image->message;
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    // Four bytes for each pixel, rows from the top: red and green, then blue and white with alpha
    // 128.
    EXPECT_EQ(image->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255,  //
                                                 0, 0, 255, 255, 255, 255, 255, 128}));
    auto texture = MakeTexture(*image);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->PixelAt(0, 0), Color(1, 0, 0, 1));  // top-left stays top-left
    EXPECT_NEAR(texture->PixelAt(1, 1).a, 128 / 255.0f, 1e-6);
}

TEST_F(ImageDownloadTest, EachFailureComesBackWithItsKind) {
    // Far above the 4096-byte limit set below. One route announces this length and the other
    // leaves it out, so the limit must also hold for a body of unknown size.
    std::string big(100000, 'x');
    TestHttpServer server({
        {"/big", {200, big}},
        {"/big-unannounced", {200, big, /*sendLength=*/false}},
        {"/text", {200, "<html>not a picture</html>"}},
        {"/truncated.png", {200, kPng.substr(0, 40)}},
        {"/huge.png", {200, [] {
             std::string png = kPng;  // the same file announcing 60000 x 60000 pixels
             // A PNG stores its width at offset 16 and its height at offset 20, each as four bytes
             // with the highest first. The last three become 00 EA 60, and 0xEA60 is 60000.
             png[16 + 1] = png[20 + 1] = char(0);
             png[16 + 2] = png[20 + 2] = char(0xEA);
             png[16 + 3] = png[20 + 3] = char(0x60);
             return png;
         }()}},
        {"/stall", {200, kPng, true, /*stallSeconds=*/30}},
    });
    struct Case {
        std::string url;
        NetFailure failure;
        long status;
    };
    // The status stays 200 when the response was good but its content was not. It is 0 when the
    // request timed out, could not connect or was refused beforehand.
    const Case cases[] = {
        {server.Url("/missing.png"), NetFailure::HttpStatus, 404},
        {server.Url("/big"), NetFailure::TooLarge, 200},
        {server.Url("/big-unannounced"), NetFailure::TooLarge, 200},
        {server.Url("/text"), NetFailure::NotAnImage, 200},
        {server.Url("/truncated.png"), NetFailure::NotAnImage, 200},
        {server.Url("/huge.png"), NetFailure::NotAnImage, 200},
        {server.Url("/stall"), NetFailure::Timeout, 0},
        {"http://127.0.0.1:1/closed-port.png", NetFailure::Network, 0},
        {"file:///etc/hostname", NetFailure::BadAddress, 0},
    };
    ImageDownloadOptions options;
    // The sample PNG is 76 bytes, so its altered copies pass this limit and can fail only as
    // images.
    options.maxBytes = 4096;
    // Short beside the 30 s stall, so that case ends quickly.
    options.timeoutSeconds = 0.3;
    for (const auto& c : cases) {
        LogCapture log;
        auto image = Download(c.url, options);
        ASSERT_TRUE(image) << c.url;
        EXPECT_EQ(image->failure, c.failure) << c.url << ": " << image->message;
        EXPECT_EQ(image->httpStatus, c.status) << c.url;
        EXPECT_TRUE(image->rgba.empty()) << c.url;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.url)) << c.url;
    }
}

TEST_F(ImageDownloadTest, ResultIsDroppedWhenItsOwnerWasDestroyed) {
    TestHttpServer server({{"/promo.png", {200, kPng}}});
    GameObject* gone = eng.world().CreateObject("gone");
    GameObject* alive = eng.world().CreateObject("alive");
    bool goneCalled = false, aliveCalled = false;
    DownloadImage(server.Url("/promo.png"), gone, [&](DownloadedImage&) { goneCalled = true; });
    DownloadImage(server.Url("/promo.png"), alive, [&](DownloadedImage&) { aliveCalled = true; });
    // No frame has run since the requests began, so neither result can have been delivered yet.
    eng.world().DestroyImmediate(gone);

    // Waiting for both requests at the server shows that the one for the destroyed owner was
    // really sent.
    ASSERT_TRUE(RunUntil([&] { return aliveCalled && server.Requests() == 2; }));
    eng.RunFrames(10);
    // The server may have counted a request whose answer is still on its way; the pause and the
    // further frames give a late result the chance to turn up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    eng.RunFrames(10);
    EXPECT_FALSE(goneCalled);
}

}  // namespace
}  // namespace engine
