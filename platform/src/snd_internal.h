// The sound library's inner parts, private to platform/: decoded data, the voices that
// render it, the channel slots and the mixer state the audio thread shares.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <xmp.h>
#include "ce_snd.h"
#include "platform.h"

// Samples of a sound effect at their own rate, interleaved when stereo.
struct SndPcm {
    unsigned rate = 0;
    unsigned channels = 0;
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / channels; }
};

// A music module's file, checked whole.
struct SndModule {
    std::vector<uint8_t> bytes;
};

// Reads a RIFF WAV file; SND_BAD_DATA or SND_UNSUPPORTED with the reason in *error.
int readWav(const uint8_t* data, size_t size, SndPcm* pcm, std::string* error);
// Checks that a module's header is sound and that every pattern and sample it announces is there.
int checkModule(const uint8_t* data, size_t size, std::string* error);

// One play of a sound or a music, as the mixer sees it.
class SndVoice {
public:
    virtual ~SndVoice() = default;
    // Adds frames of stereo at gain / 64 to mix; false once the voice has played to its end.
    virtual bool render(int32_t* mix, size_t frames, int gain) = 0;
    // Adds the frames render would add next, without playing them.
    virtual void peek(int32_t* mix, size_t frames, int gain) = 0;
    virtual void seek(int milliseconds) = 0;
};

class PcmVoice : public SndVoice {
public:
    PcmVoice(std::shared_ptr<const SndPcm> pcm, unsigned outputRate, bool loop);
    bool render(int32_t* mix, size_t frames, int gain) override;
    void peek(int32_t* mix, size_t frames, int gain) override;
    void seek(int milliseconds) override;

private:
    // Adds frames played from position from; the position reached.
    uint64_t add(uint64_t from, int32_t* mix, size_t frames, int gain) const;
    int16_t sample(size_t frame, unsigned side) const;

    std::shared_ptr<const SndPcm> pcm;
    uint64_t step;          // source frames per output frame, 32.32 fixed point
    uint64_t position = 0;  // 32.32 fixed point
    bool loop;
};

// A module player of its own, so that every play keeps its own place.
class ModuleVoice : public SndVoice {
public:
    // Null when the module cannot be started.
    static std::unique_ptr<ModuleVoice> create(const SndModule& module, unsigned outputRate, bool loop);
    ~ModuleVoice() override;
    bool render(int32_t* mix, size_t frames, int gain) override;
    void peek(int32_t* mix, size_t frames, int gain) override;
    void seek(int milliseconds) override;

private:
    ModuleVoice(xmp_context context, unsigned outputRate, bool loop);
    // Has the player render until frames frames wait unplayed, or the song has ended.
    void renderAhead(size_t frames);
    // Adds up to frames of what waits unplayed; how many samples that was.
    size_t addAhead(int32_t* mix, size_t frames, int gain) const;

    xmp_context context;
    unsigned rate;
    bool loop;
    bool ended = false;
    std::vector<int16_t> ahead;  // rendered by the player, not yet played
};

// A voice as the mixer hears it: at a level from 0 to full, moved a step a frame towards the
// level it heads for, so that a voice paused, held or silenced fades out over a few
// milliseconds and comes back the same way. At level 0 it is not rendered and keeps its place.
class SndFader {
public:
    SndFader(std::unique_ptr<SndVoice> voice, unsigned fadeFrames)
        : voice(std::move(voice)), level(fadeFrames), full(fadeFrames) {}
    // Adds frames heading up to full or down to 0; false once the voice has played to its end.
    bool render(int32_t* mix, size_t frames, int gain, bool up);
    // Adds the frames render would add next, moving neither the voice nor the level.
    void peek(int32_t* mix, size_t frames, int gain, bool up);
    bool silent() const { return level == 0; }
    SndVoice& played() { return *voice; }

private:
    bool play(int32_t* mix, size_t frames, int gain, bool up, bool ahead);

    std::unique_ptr<SndVoice> voice;
    unsigned level;
    const unsigned full;
    std::vector<int32_t> scratch;
};

// Frames of the fade of a voice that stops or pauses: 5 ms, too short to be heard as a fade
// and long enough that the cut is no click.
inline unsigned fadeFramesAt(unsigned rate) { return rate / 200; }

struct SndMixer;

// A channel of the speaker. Its operations come from the program's thread; the mixer,
// holding the same lock, reads it from the audio thread.
class SndSlot : public sndChannel {
public:
    SndSlot(SndMixer& mixer, bool music, unsigned fadeFrames);

    void stop() override;
    void pause() override;
    void resume() override;
    bool playing() override;
    void setPosition(int milliseconds) override;

    // The rest is called with the lock held.
    void start(int playNumber, std::unique_ptr<SndVoice> newVoice);
    // Frees the channel at once; what it played fades out.
    void release();
    bool busy() const { return voice != nullptr; }
    // Adds what the channel sounds: its voice, unless paused, held or silenced, and the fading
    // ends of voices stopped before. A voice that plays to its end frees the channel.
    void render(int32_t* mix, size_t frames, int gain, bool silenced);
    // Adds the frames render would add next, without playing them.
    void peek(int32_t* mix, size_t frames, int gain, bool silenced);
    // Whether anything of the channel is still to be heard.
    bool sounding() const { return (voice && !voice->silent()) || !endings.empty(); }

    const bool music;
    int number = -1;
    bool paused = false;  // by the channel's own pause
    bool held = false;    // by the pause of its whole group

private:
    void forget();
    bool heard(bool silenced) const { return !paused && !held && !silenced; }

    SndMixer& mixer;
    const unsigned fadeFrames;
    std::unique_ptr<SndFader> voice;
    std::vector<std::unique_ptr<SndFader>> endings;
};

// Keeps a mix of several voices from clipping: where the sum would pass full scale the gain
// brings it just under, and elsewhere the mix passes as it is. The gain falls ahead of the
// sum that needs it, over the frames the mixer shows it beyond the block, and rises back over
// a fifth of a second. Only a voice that starts loud, which nothing foresees, takes the gain
// it needs at its first frame.
class SndLimiter {
public:
    explicit SndLimiter(unsigned rate);
    // The frames after the block that apply needs to see.
    size_t lookahead() const { return ahead; }
    // mix holds frames + lookahead() frames; the first frames go to out.
    void apply(const int32_t* mix, int16_t* out, size_t frames);
    // The output is silent until the next sound: that starts at full gain.
    void rest() { gain = 1; }

private:
    // The gain that brings a frame within full scale.
    static float gainFor(int32_t left, int32_t right);

    const size_t ahead;
    const float attackStep;
    const float releaseStep;
    float gain = 1;
    std::vector<float> allowed;
};

struct SndMixer {
    // False once nothing sounds, so that the output is silent until woken: the device may rest.
    bool render(int16_t* out, size_t frames);
    // From the program's thread, without the lock: something may sound again, unless suspended.
    void wake();

    std::mutex lock;
    std::vector<std::unique_ptr<SndSlot>> slots;  // the music channels first
    std::unique_ptr<SndLimiter> limiter;
    std::vector<int32_t> mix;
    unsigned rate = 0;
    unsigned musicVolume = 64;
    unsigned soundVolume = 64;
    bool open = false;
    bool suspended = false;
    platform::Backend* output = nullptr;
};
