// Named animations of a character made of sprite parts (a body, eyes, a mouth, arms...), the
// way a skeletal-animation runtime plays them: animations are set on numbered tracks, looping
// or not, with a mix (cross-fade) from whatever the track showed; later tracks draw over
// earlier ones where they key the same part. Parts are child objects with sprite renderers,
// built from a SpriteSkeleton data file; every frame they start from the rest pose of the file
// and the tracks' animations move them from there.
//
// Skeleton file (JSON, loaded by resource path):
//   {"version": 1, "defaultMix": 0.3,
//    "mixes": [{"from": "reposo", "to": "acierto", "duration": 0.1}],
//    "parts": [{"name": "body", "sprite": "Sprites/Mascot/body", "position": [0, 0]},
//              {"name": "eyes", "parent": "body", "sprite": "Sprites/Mascot/eyes_open",
//               "position": [0, 40], "rotation": 0, "scale": 1, "alpha": 1}],
//    "animations": {"reposo": {"length": 2, "curves": [
//        {"path": "eyes", "property": "sprite", "keys": [[0, "Sprites/Mascot/eyes_open"], [1.8, "Sprites/Mascot/eyes_closed"]]}]}}}
// Positions are in pixels of the art (divided by the component's pixelsPerUnit on screen);
// parts draw in file order; a curve's "path" names a part. Whether an animation loops is
// chosen when it is set, not in the file.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/clip.hpp"
#include "engine/motion/runner.hpp"
#include "engine/object.hpp"

namespace engine {

class Resources;

struct SkeletonPart {
    std::string name, parent, sprite;
    std::string objectPath;  // below the parts root: "body/eyes"
    Vec3 position;           // pixels
    float rotation = 0;      // degrees about z
    Vec3 scale{1, 1, 1};
    float alpha = 1;
};

class SpriteSkeleton {
public:
    std::string path;
    float defaultMix = 0.2f;
    std::vector<SkeletonPart> parts;
    std::map<std::string, Clip> animations;  // curve paths already turned into object paths
    std::map<std::pair<std::string, std::string>, float> mixes;
    Pose setupPose;

    const Clip* Find(const std::string& name) const {
        auto it = animations.find(name);
        return it == animations.end() ? nullptr : &it->second;
    }
    static std::shared_ptr<SpriteSkeleton> FromJson(const nlohmann::json& doc, const std::string& file);
    static void InstallLoader(Resources& resources);
};

// One animation set on a track. Kept by the caller if it likes; it stays valid after the track
// moves on (it just stops advancing).
struct TrackEntry {
    std::string animation;
    bool loop = true;
    float duration = 0;     // the animation's length
    float mixDuration = 0;  // cross-fade from what the track showed before
    float timeScale = 1;
    float trackTime = 0;    // seconds played
    float mixTime = 0;
    float delay = 0;        // queued entries: when it starts, on the previous entry's time
    bool IsComplete() const { return trackTime >= duration; }
};

class SpriteAnimation : public Component, public IAnimationStep {
public:
    std::shared_ptr<SpriteSkeleton> skeleton;
    std::string animationName;  // started on track 0 when the object wakes
    bool loop = true;
    float timeScale = 1;
    float pixelsPerUnit = 100;
    int sortingOrder = 0;
    float mixDuration = -1;  // < 0: the skeleton's mixes and default mix

    void Awake() override;

    // Starts an animation on a track now, mixing from what the track showed. An unknown name
    // logs a warning, keeps the current animation and returns null.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues an animation after the track's current one: `delay` seconds into it, or when it
    // ends (plus delay) for delay <= 0. On an empty track it starts at once.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track = 0) const;
    // The animation playing on a track; "" when none.
    std::string AnimationName(int track = 0) const;
    // Cross-fade time from one animation to another, for this component.
    void SetMix(const std::string& from, const std::string& to, float duration);
    float MixFor(const std::string& from, const std::string& to) const;

    // Replaces the skeleton: parts are rebuilt and tracks cleared.
    void SetSkeleton(std::shared_ptr<SpriteSkeleton> s);
    // A part's object, or null.
    GameObject* Part(const std::string& name) const;

    void Advance(float dt);
    void AnimationStep(float scaled, float unscaled) override { Advance(scaled); }

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        Pose mixFrom;   // what the track showed when the current entry began
        Pose lastPose;  // what it showed last frame
    };
    void BuildParts();
    void BeginEntry(Track& t, std::shared_ptr<TrackEntry> e);
    std::string Describe() const;

    std::vector<Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::shared_ptr<SpriteSkeleton> built_;
    Handle<GameObject> root_;
    bool registered_ = false;
    PoseWriter writer_;
};

void RegisterSpriteAnimationTypes();

}  // namespace engine
