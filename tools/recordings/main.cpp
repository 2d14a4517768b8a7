// lumenharp-make-recordings OUTPUT_DIR
//
// Makes the instrument's 13 bar recordings (C4.wav ... A5.wav) in OUTPUT_DIR: each bar struck
// once by a mallet and heard by a pair of microphones; and in OUTPUT_DIR/takes the same bars
// struck again (C4_2.wav, C4_3.wav, ...), for notes that should not all be the same strike.
// Every run writes the same bytes.

#include "voice/RecordedBars.h"
#include "voice/RecordedTakes.h"
#include "StereoRecording.h"
#include "StrikeVariation.h"
#include "WavWriter.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace
{
bool createFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        std::cerr << "cannot create " << folder << ": " << error.message() << "\n";
    return !error;
}
} // namespace

int main(int argc, char** argv)
{
    using namespace lumenharp::recordings;

    if (argc != 2)
    {
        std::cerr << "usage: lumenharp-make-recordings OUTPUT_DIR\n";
        return 2; // the usual exit status for a wrong command line
    }
    const std::filesystem::path outputDir(argv[1]);
    const std::filesystem::path takesDir = outputDir / "takes";
    if (!createFolder(outputDir) || !createFolder(takesDir))
        return 1;

    bool failed = false;
    for (const auto& bar : lumenharp::recordedBars)
    {
        for (int takeNumber = 1; takeNumber <= lumenharp::takesPerBar; ++takeNumber)
        {
            const std::filesystem::path path = takeNumber == 1 ? outputDir / bar.fileName
                                                               : takesDir / lumenharp::takeFileName(bar, takeNumber);
            const auto take = recordBar(bar, strikeVariationOf(bar, takeNumber));
            // The bank and its tests take every length from the table: a take that is still ringing
            // when its length is up means the table and the model have parted.
            if (take.empty())
            {
                std::cerr << bar.name << " take " << takeNumber << ": still ringing after the " << bar.frames
                          << " frames voice/RecordedBars.h gives it\n";
                failed = true;
                continue;
            }
            if (!writeWav24(path.string(), take, numChannels, sampleRate))
            {
                std::cerr << "cannot write " << path << "\n";
                return 1;
            }
        }
    }
    return failed ? 1 : 0;
}
