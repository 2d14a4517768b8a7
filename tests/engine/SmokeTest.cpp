/*
 * Construction alone, before any prepareToPlay, must leave 13 entries in the sample bank.
 */
#include "engine/LumenharpAudioProcessor.h"
#include <gtest/gtest.h>
TEST(Smoke, Constructs) { LumenharpAudioProcessor p; EXPECT_EQ(p.synth.sampleBank.samples.size(), 13u); }
