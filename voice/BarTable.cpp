#include "voice/BarTable.h"

#include <BinaryData.h>

namespace lumenharp
{
const std::array<RecordedBar, numRecordedBars>& recordedBars()
{
    static const std::array<RecordedBar, numRecordedBars> bars { {
        { "C4", 60, 257.1, BinaryData::C4_wav, BinaryData::C4_wavSize },
        { "D4", 62, 290.7, BinaryData::D4_wav, BinaryData::D4_wavSize },
        { "E4", 64, 327.0, BinaryData::E4_wav, BinaryData::E4_wavSize },
        { "F#4", 66, 363.4, BinaryData::Fs4_wav, BinaryData::Fs4_wavSize },
        { "G4", 67, 388.9, BinaryData::G4_wav, BinaryData::G4_wavSize },
        { "A4", 69, 433.4, BinaryData::A4_wav, BinaryData::A4_wavSize },
        { "B4", 71, 487.2, BinaryData::B4_wav, BinaryData::B4_wavSize },
        { "C5", 72, 518.1, BinaryData::C5_wav, BinaryData::C5_wavSize },
        { "D5", 74, 580.1, BinaryData::D5_wav, BinaryData::D5_wavSize },
        { "E5", 76, 651.4, BinaryData::E5_wav, BinaryData::E5_wavSize },
        { "F#5", 78, 734.8, BinaryData::Fs5_wav, BinaryData::Fs5_wavSize },
        { "G5", 79, 780.6, BinaryData::G5_wav, BinaryData::G5_wavSize },
        { "A5", 81, 868.1, BinaryData::A5_wav, BinaryData::A5_wavSize },
    } };
    return bars;
}
} // namespace lumenharp
