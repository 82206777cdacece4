/*
 * Builds animations from atlas pictures, taken from a count of empty slots, a list of names or a
 * ";"-separated text property. It plays them by painting: each paint draws the current frame, then
 * counts towards the next.
 */
#include "animation.h"
#include "gameimage.h"
#include "stringmanager.h"

using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;

AnimationPtr Animation::AnimationFromCount(int count) {
    AnimationPtr animation = new Animation();
    animation->frames = new GameImageArray(count);
    return animation;
}

AnimationPtr Animation::AnimationFromNames(const DStringArrayPtr& names) {
    AnimationPtr animation = AnimationFromCount(names->length);
    for (int i = 0; i < names->length; ++i) animation->frames[i] = GameImage::load(names[i]);
    return animation;
}

// GameImage::load gives zero width and height for a name the atlas lacks, which is what marks a
// frame missing here.
bool Animation::isMissing(const GameImagePtr& frame) { return frame->width == 0 && frame->height == 0; }

AnimationPtr Animation::fromProperty(const DStringPtr& key) {
    const DStringPtr list = StringManager::getProperty(key);
    if (!list) return nullptr;  // the look-up has said which key is missing
    AnimationPtr animation = AnimationFromNames(StringManager::split(list, u';'));
    for (int i = 0; i < animation->frames->length; ++i)
        if (isMissing(animation->frames[i])) return nullptr;
    return animation;
}

DStringPtr Animation::toString() { return DStringPtr(); }

void Animation::addFrame(const GameImagePtr& frame) { frames[added++] = frame; }

void Animation::reset() {
    ticks = 0;
    playing = true;
    current = 0;
}

// Draws before counting, so after reset with delay 2, frame 0 shows for three paints (ticks 0, 1,
// 2) and each later frame for two.
void Animation::paint(int x, int y) {
    if (current < frameCount() && frames[current]) frames[current]->drawAt(x, y);
    finished = false;
    // At or past the delay, so that a delay lowered by a game still moves the animation on.
    if (playing && ticks >= delay) {
        ticks = 0;
        if (++current >= frameCount()) {
            current = 0;
            finished = true;
        }
    }
    ++ticks;
}
