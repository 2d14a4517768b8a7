#pragma once

#include "PendingFile.h"

#include <vector>

// Publishes a render's finished files together, so that a failure or a stop at any step leaves
// every file that was at an output path as it was. What cannot be undone comes first: every
// device, pipe or standard output is opened (waiting for a pipe's reader) before any is
// written, and then written, the smallest file first, since a state file going to a full disk
// should fail before a WAV goes out. Then the files are named beside their targets, and only
// then do they replace them, quickly and with signals held back. Throws RenderFailure or
// RenderInterrupted with a message that says what, if anything, already went out.
namespace lumenharp::render
{
void publishTogether(const std::vector<PendingFile*>& outputs);
} // namespace lumenharp::render
