/*
 * Maps three controls to one set of room parameters and hands them to the room. Both settle and
 * process go through the same mapping, so a settled room already stands at the targets that a
 * later process call with equal controls asks for.
 */
#include "engine/effects/ReverbStage.h"

#include "engine/effects/EffectsConstants.h"

#include <algorithm>

namespace lumenharp::reverb
{
namespace ec = effectsconstants;

Room::Parameters parametersFor(float damping, float reverbMix, float stereoSpread) noexcept
{
    Room::Parameters parameters;
    parameters.roomSize = ec::reverbRoomSize;
    parameters.damping = ec::reverbDampingBase + ec::reverbDampingRange * damping;
    parameters.wetLevel = reverbMix;
    parameters.dryLevel = ec::reverbDryLevel;
    parameters.width = std::clamp(ec::reverbWidthPerSpread * stereoSpread, 0.0f, 1.0f);
    parameters.freezeMode = 0.0f;
    return parameters;
}

void settle(Room& room, float damping, float reverbMix, float stereoSpread) noexcept
{
    room.setParameters(parametersFor(damping, reverbMix, stereoSpread));
    // The new targets have to be in place first, since this jumps to whichever targets are
    // current.
    room.skipGlides();
}

void process(Room& room, juce::AudioBuffer<float>& buffer, float damping, float reverbMix,
             float stereoSpread) noexcept
{
    room.setParameters(parametersFor(damping, reverbMix, stereoSpread));
    // The buffer needs at least two channels here.
    room.processStereo(buffer.getWritePointer(0), buffer.getWritePointer(1), buffer.getNumSamples());
}
} // namespace lumenharp::reverb
