#pragma once

#include "voice/BarTakes.h"
#include "voice/SampleBank.h"

#include <memory>

namespace lumenharp
{
// The decoded recordings that every instrument in the process plays from. A host that loads the
// instrument on many tracks decodes and holds them once: the first caller builds the bank, later
// callers get the same one, and it is freed when the last holder lets go (the next caller then
// builds it afresh). Safe to call from several threads at once: a caller that arrives while the
// bank is being built waits for it and shares it. Throws std::runtime_error, like the bank itself,
// when a recording cannot be decoded; nothing is kept then, so the next caller tries again.
std::shared_ptr<const SampleBank> acquireSharedSampleBank();

// The bars' further takes, held once per process in the same way. Building them decodes nothing
// (see BarTakes.h), so an instrument that never plays them costs no more to build than before.
std::shared_ptr<BarTakes> acquireSharedBarTakes();
} // namespace lumenharp
