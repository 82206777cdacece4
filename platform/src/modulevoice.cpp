#include <algorithm>
#include "snd_internal.h"

std::unique_ptr<ModuleVoice> ModuleVoice::create(const SndModule& module, unsigned outputRate, bool loop) {
    xmp_context context = xmp_create_context();
    if (xmp_load_module_from_memory(context, module.bytes.data(), long(module.bytes.size())) != 0) {
        xmp_free_context(context);
        return nullptr;
    }
    if (xmp_start_player(context, int(outputRate), 0) != 0) {
        xmp_release_module(context);
        xmp_free_context(context);
        return nullptr;
    }
    return std::unique_ptr<ModuleVoice>(new ModuleVoice(context, outputRate, loop));
}

ModuleVoice::ModuleVoice(xmp_context context, unsigned outputRate, bool loop)
    : context(context), rate(outputRate), loop(loop) {}

ModuleVoice::~ModuleVoice() {
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
}

// The player renders only forwards: what the mixer looks ahead at waits here to be played.
bool ModuleVoice::render(int32_t* mix, size_t frames, int gain) {
    renderAhead(frames);
    ahead.erase(ahead.begin(), ahead.begin() + ptrdiff_t(addAhead(mix, frames, gain)));
    return !ended || !ahead.empty();
}

void ModuleVoice::peek(int32_t* mix, size_t frames, int gain) {
    renderAhead(frames);
    addAhead(mix, frames, gain);
}

void ModuleVoice::renderAhead(size_t frames) {
    const size_t waiting = ahead.size();
    if (ended || waiting >= frames * 2) return;
    ahead.resize(frames * 2);
    // The player counts plays of the song: 0 repeats it for ever, 1 ends after the first.
    if (xmp_play_buffer(context, ahead.data() + waiting, int((frames * 2 - waiting) * 2), loop ? 0 : 1) != 0) {
        ahead.resize(waiting);
        ended = true;
        return;
    }
    // A song that ended inside this buffer was padded with silence.
    xmp_frame_info info;
    xmp_get_frame_info(context, &info);
    ended = !loop && info.loop_count > 0;
}

size_t ModuleVoice::addAhead(int32_t* mix, size_t frames, int gain) const {
    const size_t samples = std::min(frames * 2, ahead.size());
    for (size_t i = 0; i < samples; ++i) mix[i] += (int32_t(ahead[i]) * gain) >> 6;
    return samples;
}

// Starting the player afresh also forgets how often the song has played.
void ModuleVoice::seek(int milliseconds) {
    xmp_end_player(context);
    xmp_start_player(context, int(rate), 0);
    if (milliseconds > 0) xmp_seek_time(context, milliseconds);
    ahead.clear();
    ended = false;
}
