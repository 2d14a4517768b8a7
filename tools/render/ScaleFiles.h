#pragma once

#include "RenderOptions.h"
#include "tuning/LoadedScale.h"

#include <optional>

// The --scale and --kbm files, read whole before anything is rendered.
namespace lumenharp::render
{
// The scale the command line names, or nothing without --scale. Throws RenderFailure, naming
// the file and the line, when a file cannot be read or is not a usable scale or mapping.
std::optional<tuning::LoadedScale> readScaleFiles(const RenderOptions& options);
} // namespace lumenharp::render
