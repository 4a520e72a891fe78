#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/log/Logger.h"
#include "platform/sound/AudioOutput.h"

namespace platform {

// The page's sound through WebAudio: each write becomes an AudioBuffer scheduled right after the one
// before (and after the silence since), a little ahead of the context's clock; silence costs no
// buffer. Browsers start a context suspended until the user
// acts, so the first press or key on the page resumes it; until then the frames are dropped.
class WebAudioOutput : public AudioOutput {
public:
    // Null, logged once, when the browser has no WebAudio: the game then plays silently.
    static std::shared_ptr<WebAudioOutput> open();

    void write(const std::int16_t* frames, std::size_t count) override;
    // Schedules nothing: the next write comes after it in the page's timeline.
    void silence(std::size_t count) override { silent_ += count; }

private:
    // Frames of silence since the last write.
    std::size_t silent_ = 0;
    static inline const Logger log{"platform.host.web::WebAudioOutput"};
};

}  // namespace platform
