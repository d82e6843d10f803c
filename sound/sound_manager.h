#pragma once
// A sound object: one loaded WAV chunk and the mixer channel its last play was given. The
// family also opens and closes the game's one audio device.
#include <cstdint>
#include <string>

#include "media/handles.h"

class SOUND_MANAGER {
public:
    RAPPER::CHUNK_HANDLE ptr;  // null when the load failed
    int32_t channel_number = 0;

    // Whether the family has opened the device and not closed it again.
    static bool audio_is_open;

    static void open_audio();
    static void stop_audio();

    void initialise_son(const std::string& file_name);
    void play_son(int32_t repeat_count);
    void stop_son();

    SOUND_MANAGER(const SOUND_MANAGER&) = delete;
    SOUND_MANAGER& operator=(const SOUND_MANAGER&) = delete;
    virtual ~SOUND_MANAGER();  // the release: halts the remembered channel, frees the chunk

protected:
    SOUND_MANAGER() = default;
};
