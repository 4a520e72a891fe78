#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Turns a sound file's bytes into a Sound's frames as they arrive, in pieces of any size.
class SoundDecoder {
public:
    using Done = std::function<void(bool ok)>;

    virtual ~SoundDecoder() = default;
    // False, with the reason in error(), once the bytes are no such sound; nothing more is read.
    virtual bool feed(std::string_view bytes) = 0;
    // The bytes ended: done(true) once the sound is finished, done(false) with error() when they
    // ended before any frame of sound. A decoder that needs the whole file may answer on a later turn;
    // dropping it drops the answer.
    virtual void finish(Done done) = 0;
    virtual const std::string& error() const = 0;
};

}  // namespace platform
