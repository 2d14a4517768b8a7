// lumenharp-make-recordings OUTPUT_DIR
// lumenharp-make-recordings --concert OUTPUT_DIR
//
// Makes the instrument's 13 bar recordings (C4.wav ... A5.wav) in OUTPUT_DIR: each bar struck
// once by a mallet and heard by a pair of microphones; and in OUTPUT_DIR/takes the same bars
// struck again (C4_2.wav, C4_3.wav, ...), for notes that should not all be the same strike. With
// --concert it makes instead the concert range's other bars (C2.wav ... C7.wav, the recorded 13
// left out), as the instrument makes them when a player chooses that range: to listen to them, or
// to weigh them as files.
// Every run writes the same bytes.

#include "WavWriter.h"
#include "barmodel/RecordedBars.h"
#include "barmodel/StereoRecording.h"
#include "barmodel/StrikeVariation.h"
#include "voice/ConcertBars.h"
#include "voice/RecordedTakes.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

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

    const bool concert = argc == 3 && std::strcmp(argv[1], "--concert") == 0;
    if (argc != 2 && !concert)
    {
        std::cerr << "usage: lumenharp-make-recordings [--concert] OUTPUT_DIR\n";
        return 2; // the usual exit status for a wrong command line
    }
    const std::filesystem::path outputDir(argv[argc - 1]);
    const std::filesystem::path takesDir = outputDir / "takes";
    if (!createFolder(outputDir) || (!concert && !createFolder(takesDir)))
        return 1;

    // The concert range's bars are struck once each; the recorded bars once per take.
    std::vector<lumenharp::RecordedBar> bars(lumenharp::recordedBars.begin(), lumenharp::recordedBars.end());
    if (concert)
    {
        bars.clear();
        for (const auto& bar : lumenharp::concertBars())
            if (bar.recordedIndex < 0)
                bars.push_back(lumenharp::asRecordedBar(bar, framesToRingOut(lumenharp::asRecordedBar(bar, 0))));
    }
    const int takesPerBar = concert ? 1 : lumenharp::takesPerBar;

    bool failed = false;
    for (const auto& bar : bars)
    {
        for (int takeNumber = 1; takeNumber <= takesPerBar; ++takeNumber)
        {
            const std::filesystem::path path = takeNumber == 1 ? outputDir / bar.fileName
                                                               : takesDir / lumenharp::takeFileName(bar, takeNumber);
            const auto take = recordBar(bar, strikeVariationOf(bar, takeNumber));
            // The bank and its tests take every length from the table: a take that is still ringing
            // when its length is up means the table and the model have parted.
            if (take.empty())
            {
                std::cerr << bar.name << " take " << takeNumber << ": still ringing after the " << bar.frames
                          << " frames its table gives it\n";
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
