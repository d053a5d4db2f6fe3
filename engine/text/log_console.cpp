/*
 * Keeps the latest log entries in a bounded queue and shows them in an ImGui window. A log
 * subscription fills the queue; a draw source calls Draw, which polls the toggle key, feeds ImGui
 * the screen size, time and pointer, builds the window and converts ImGui's triangles into engine
 * draw calls. The queue is shared between the two callbacks and guarded by a mutex. The console
 * has its own ImGui context, made current only while it is set up or drawn.
 */
#include "engine/text/log_console.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "engine/engine.hpp"
#include "engine/text/font.hpp"

namespace engine::text {
namespace {

constexpr float kFontPixels = 20;

// ImGui packs red in the lowest byte and alpha in the highest, so 0xFF0000FF becomes opaque red.
Color FromImColor(ImU32 c) {
    return Color{float(c & 0xFF) / 255, float((c >> 8) & 0xFF) / 255, float((c >> 16) & 0xFF) / 255,
                 float((c >> 24) & 0xFF) / 255};
}

// Makes `ctx` current for the scope and restores whichever context was current before.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* ctx) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(ctx); }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

}  // namespace

LogConsole::LogConsole(render::RenderSystem& renderSystem, size_t maxLines)
    : renderSystem_(renderSystem), maxLines_(std::max<size_t>(maxLines, 1)) {
    logSubscription_ = Log::Subscribe([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        // The oldest entries go first: with room for 3, the fourth pushes out the first. A maximum
        // of 0 was raised to 1, so the newest entry is kept.
        lines_.push_back(e);
        while (lines_.size() > maxLines_) lines_.pop_front();
    });
    drawSource_ = renderSystem_.AddDrawSource(kDrawOrder, [this](render::DrawList& list) { Draw(list); });
}

LogConsole::~LogConsole() {
    // Both callbacks captured this object, so they are removed before the context and the members
    // go away.
    renderSystem_.RemoveDrawSource(drawSource_);
    Log::Unsubscribe(logSubscription_);
    if (imgui_) ImGui::DestroyContext(imgui_);
}

// The ImGui context and its font atlas are made the first time the console shows: most runs
// never open it, and the face and atlas cost about a megabyte.
void LogConsole::EnsureContext() {
    if (imgui_) return;
    imgui_ = ImGui::CreateContext();
    {
        ContextScope scope(imgui_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // no imgui.ini written next to the game
        io.LogFilename = nullptr;
        // Tells ImGui that draw commands may carry a vertex offset, which lets one list exceed the
        // reach of 16-bit indices. Draw must therefore add VtxOffset to every index.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        ImGui::StyleColorsDark();
        ImGui::GetStyle().Alpha = 0.92f;
        // The game's face when present (it has the accents of the logged texts), else ImGui's.
        FontFiles::Choice face = FontFiles::For(false, false);
        if (face.path.empty() || !io.Fonts->AddFontFromFileTTF(face.path.string().c_str(), kFontPixels))
            io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        // The pixels, 4 bytes each, are copied here because ClearTexData below frees ImGui's own
        // copy.
        fontTexture_ = render::Texture::FromPixels(
            w, h, std::vector<uint8_t>(pixels, pixels + size_t(w) * size_t(h) * 4), "log console font");
        // ImGui hands this raw pointer back in its draw commands, where Draw casts it to a texture
        // again, so fontTexture_ must live as long as the console draws.
        io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_.get()));
        io.Fonts->ClearTexData();
    }
}

std::vector<LogEntry> LogConsole::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

void LogConsole::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void LogConsole::BuildWindow(float width, float height) {
    // Applied only at first use, so the user's moves and resizes stay. On a 1000 by 500 screen the
    // window starts at y 300 and is 190 high, leaving a margin of 10 below.
    ImGui::SetNextWindowPos(ImVec2(10, height * 0.6f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(std::max(200.0f, width - 20), std::max(100.0f, height * 0.4f - 10)),
                             ImGuiCond_FirstUseEver);
    // The window's close button writes false to visible_. ImGui requires End even when Begin
    // returns false, hence its place outside the block.
    if (ImGui::Begin("Log", &visible_)) {
        if (ImGui::Button("Clear")) Clear();
        ImGui::SameLine();
        ImGui::Checkbox("Follow", &autoScroll_);
        ImGui::Separator();
        ImGui::BeginChild("lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
        // A copy, so the mutex is not held while the rows are drawn. It is taken after the Clear
        // button, whose effect thus shows in the same frame.
        std::vector<LogEntry> lines = Lines();
        ImGuiListClipper clipper;
        // Only rows in view are submitted, so a long log costs little per frame.
        clipper.Begin(int(lines.size()));
        while (clipper.Step())
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                const LogEntry& e = lines[size_t(i)];
                ImVec4 c = e.level == LogLevel::Error     ? ImVec4(1, 0.45f, 0.4f, 1)
                           : e.level == LogLevel::Warning ? ImVec4(1, 0.85f, 0.3f, 1)
                                                          : ImVec4(0.9f, 0.9f, 0.9f, 1);
                ImGui::PushStyleColor(ImGuiCol_Text, c);
                ImGui::TextUnformatted(e.message.c_str(), e.message.c_str() + e.message.size());
                ImGui::PopStyleColor();
            }
        clipper.End();
        // Follows only while the view is already at the bottom; scrolling up pauses it without
        // unticking the box.
        if (autoScroll_ && ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
    ImGui::End();
}

void LogConsole::Draw(render::DrawList& list) {
    Engine& engine = renderSystem_.engine();
    // Polled before the visibility test, since the same key must also open a hidden console.
    if (!toggleKey.empty() && engine.input().GetKeyDown(toggleKey)) Toggle();
    if (!visible_) return;
    const Vec2 screen = renderSystem_.screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;

    EnsureContext();
    ContextScope scope(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(screen.x, screen.y);
    // ImGui expects a positive time step, so a frame reporting 0 is raised to a millisecond.
    io.DeltaTime = std::max(engine.time().unscaledDeltaTime(), 1e-3f);
    // ImGui measures from the top-left corner, y down; the engine from the lower-left, y up.
    Vec2 p = engine.input().pointerPosition();
    io.MousePos = ImVec2(p.x, screen.y - p.y);
    // Testing the press as well catches a click that begins and ends within one frame.
    io.MouseDown[0] = engine.input().primaryHeld() || engine.input().primaryDownThisFrame();

    ImGui::NewFrame();
    BuildWindow(screen.x, screen.y);
    ImGui::Render();

    const ImDrawData* data = ImGui::GetDrawData();
    std::vector<render::Vertex> vertices;
    std::vector<int> indices;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* cl = data->CmdLists[n];
        for (const ImDrawCmd& cmd : cl->CmdBuffer) {
            // An empty command has no indices, so lo and hi would keep their starting values.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // Only the vertices this command uses, so each call copies little.
            int lo = INT32_MAX, hi = -1;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // Indices 40 to 42 with offset 1000 give lo 1040 and hi 1042: three vertices are
                // copied, and the indices are rebased to 0, 1 and 2.
                int v = int(cl->IdxBuffer[int(cmd.IdxOffset + i)]) + int(cmd.VtxOffset);
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
            vertices.clear();
            indices.clear();
            for (int v = lo; v <= hi; ++v) {
                const ImDrawVert& iv = cl->VtxBuffer[v];
                vertices.push_back(render::Vertex{{iv.pos.x, screen.y - iv.pos.y}, FromImColor(iv.col),
                                                  {iv.uv.x, 1 - iv.uv.y}});
            }
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                indices.push_back(int(cl->IdxBuffer[int(cmd.IdxOffset + i)]) + int(cmd.VtxOffset) - lo);
            const ImVec4& c = cmd.ClipRect;
            // ImGui gives the clip as left, top, right, bottom. On a screen 600 high, (10, 100,
            // 210, 300) becomes x 10, y 300, width 200 and height 200.
            list.PushClip(Rect{c.x, screen.y - c.w, c.z - c.x, c.w - c.y});
            list.Triangles(static_cast<const render::Texture*>(cmd.TextureId), vertices, indices);
            list.PopClip();
        }
    }
}

}  // namespace engine::text
