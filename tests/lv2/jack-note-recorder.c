/* A small JACK client that plays one note into an instrument and records what comes back:
 * it connects its MIDI output to the instrument's MIDI input and the instrument's two audio
 * outputs to its own inputs, sends a note-on in the first cycle after everything is connected,
 * records the given number of seconds, sends the note-off and writes the recording as a
 * 32-bit float stereo WAV file.
 *
 * usage: jack-note-recorder MIDI_DESTINATION LEFT_SOURCE RIGHT_SOURCE NOTE VELOCITY SECONDS OUT.wav
 */
#define _DEFAULT_SOURCE /* usleep and clock_gettime */

#include <jack/jack.h>
#include <jack/midiport.h>

#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { numChannels = 2 }; /* the instrument's stereo output */

static jack_port_t* midiOut;
static jack_port_t* audioIn[numChannels];
static float* recording; /* interleaved, numChannels samples per frame */
static jack_nframes_t framesWanted, framesRecorded;
static unsigned char note, velocity;
static atomic_int armed, noteSent, finished;

static int process(jack_nframes_t frames, void* unused)
{
    (void) unused;
    void* midi = jack_port_get_buffer(midiOut, frames);
    jack_midi_clear_buffer(midi);
    if (! atomic_load(&armed) || atomic_load(&finished))
        return 0;

    if (! atomic_load(&noteSent))
    {
        const unsigned char on[3] = { 0x90, note, velocity }; /* note-on, channel 1 */
        jack_midi_event_write(midi, 0, on, sizeof on);
        atomic_store(&noteSent, 1);
    }

    const float* in[numChannels];
    for (int c = 0; c < numChannels; ++c)
        in[c] = jack_port_get_buffer(audioIn[c], frames);

    jack_nframes_t i = 0;
    for (; i < frames && framesRecorded < framesWanted; ++i, ++framesRecorded)
        for (int c = 0; c < numChannels; ++c)
            recording[framesRecorded * numChannels + c] = in[c][i];

    if (framesRecorded == framesWanted)
    {
        const unsigned char off[3] = { 0x80, note, 0 }; /* note-off, channel 1 */
        jack_midi_event_write(midi, i > 0 ? i - 1 : 0, off, sizeof off);
        atomic_store(&finished, 1);
    }
    return 0;
}

static void putWord(FILE* file, uint32_t value, int bytes) /* little-endian, as WAV wants */
{
    for (int b = 0; b < bytes; ++b)
        fputc((int) ((value >> (8 * b)) & 0xFF), file);
}

static int writeWav(const char* path, jack_nframes_t sampleRate)
{
    FILE* file = fopen(path, "wb");
    if (file == NULL)
        return 0;
    const uint32_t bytesPerSample = 4; /* 32-bit float */
    const uint32_t dataBytes = framesWanted * numChannels * bytesPerSample;
    const uint32_t formatChunkBytes = 16; /* the plain PCM-style format chunk */
    const uint32_t headerBytesAfterSize = 4 + 8 + formatChunkBytes + 8; /* "WAVE", fmt chunk, data header */
    const uint32_t ieeeFloat = 3; /* WAV format tag for IEEE float samples */

    fwrite("RIFF", 1, 4, file);
    putWord(file, headerBytesAfterSize + dataBytes, 4);
    fwrite("WAVEfmt ", 1, 8, file);
    putWord(file, formatChunkBytes, 4);
    putWord(file, ieeeFloat, 2);
    putWord(file, numChannels, 2);
    putWord(file, sampleRate, 4);
    putWord(file, sampleRate * numChannels * bytesPerSample, 4);
    putWord(file, numChannels * bytesPerSample, 2);
    putWord(file, bytesPerSample * 8, 2); /* bits per sample */
    fwrite("data", 1, 4, file);
    putWord(file, dataBytes, 4);
    const size_t written = fwrite(recording, sizeof(float), (size_t) framesWanted * numChannels, file);
    return fclose(file) == 0 && written == (size_t) framesWanted * numChannels;
}

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9; /* nanoseconds to seconds */
}

int main(int argc, char** argv)
{
    if (argc != 8)
    {
        fprintf(stderr, "usage: %s MIDI_DESTINATION LEFT_SOURCE RIGHT_SOURCE NOTE VELOCITY SECONDS OUT.wav\n", argv[0]);
        return 2;
    }
    note = (unsigned char) atoi(argv[4]);
    velocity = (unsigned char) atoi(argv[5]);
    const double seconds = atof(argv[6]);

    jack_status_t status;
    jack_client_t* client = jack_client_open("lumenharp-recorder", JackNoStartServer, &status);
    if (client == NULL)
    {
        fprintf(stderr, "cannot reach the JACK server (status 0x%x)\n", (unsigned) status);
        return 1;
    }
    const jack_nframes_t sampleRate = jack_get_sample_rate(client);
    framesWanted = (jack_nframes_t) (seconds * sampleRate);
    recording = calloc((size_t) framesWanted * numChannels, sizeof(float));

    midiOut = jack_port_register(client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    audioIn[0] = jack_port_register(client, "in_left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    audioIn[1] = jack_port_register(client, "in_right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    if (recording == NULL || midiOut == NULL || audioIn[0] == NULL || audioIn[1] == NULL)
    {
        fprintf(stderr, "cannot set up the recorder's ports\n");
        return 1;
    }
    jack_set_process_callback(client, process, NULL);
    if (jack_activate(client) != 0)
    {
        fprintf(stderr, "cannot activate the recorder\n");
        return 1;
    }

    if (jack_connect(client, jack_port_name(midiOut), argv[1]) != 0
        || jack_connect(client, argv[2], jack_port_name(audioIn[0])) != 0
        || jack_connect(client, argv[3], jack_port_name(audioIn[1])) != 0)
    {
        fprintf(stderr, "cannot connect to %s, %s and %s\n", argv[1], argv[2], argv[3]);
        return 1;
    }
    atomic_store(&armed, 1);

    /* The server runs at the pace of its clock: allow the recording's own length several times
     * over, plus a few seconds for a slow start, before giving up. */
    const double deadline = now() + 4.0 * seconds + 5.0;
    while (! atomic_load(&finished) && now() < deadline)
        usleep(10000); /* 10 ms between looks */
    const int complete = atomic_load(&finished);

    /* One more cycle or two so that the note-off leaves before the ports go away. */
    usleep(100000); /* 100 ms */
    jack_deactivate(client);
    jack_client_close(client);

    if (! complete)
    {
        fprintf(stderr, "the recording did not finish in time (%u of %u frames)\n", framesRecorded, framesWanted);
        return 1;
    }
    if (! writeWav(argv[7], sampleRate))
    {
        fprintf(stderr, "cannot write %s\n", argv[7]);
        return 1;
    }
    printf("recorded %u frames at %u Hz into %s\n", framesWanted, sampleRate, argv[7]);
    return 0;
}
