#pragma once

#include <map>
#include <string>

#include "platform/animation/animation_system.hpp"

namespace tt {

// Stand-in for a legacy clip player: plays one named clip at a time. A once clip stops at its end
// and rewinds; a looping clip plays until stopped. It draws nothing: content code poses its
// object from CurrentClipName() and NormalizedTime().
class Animation : public AnimationPlayer {
public:
    // Plays the first clip added when the component starts, unless it was told to play or stop
    // before that.
    bool playAutomatically = true;

    void AddClip(std::string name, float duration, bool loop = false);
    bool HasClip(const std::string& name) const { return m_clips.contains(name); }

    // The first clip added; false (reported) when there is none.
    bool Play();
    // Plays `name` from its start; an unknown clip is reported and false is returned.
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return m_playing; }
    bool IsPlaying(const std::string& name) const { return m_playing && m_clip == name; }

    // The clip playing or last played; "" before any.
    const std::string& CurrentClipName() const { return m_clip; }
    // Position within the playing clip (0 when stopped).
    float ClipTime() const;
    // ClipTime over the clip's duration, 0..1.
    float NormalizedTime() const;

    void Start() override;

protected:
    void Advance(float deltaTime) override;

private:
    struct Clip {
        float duration = 0;
        bool loop = false;
    };

    std::map<std::string, Clip> m_clips;
    std::string m_firstClip;
    std::string m_clip;
    double m_time = 0;
    bool m_playing = false;
    bool m_commanded = false;
};

}  // namespace tt
