// Sound effects: a table of 70 sounds, each with up to ten static buffers of
// the same wave so that several copies can sound at once.
#include "engine/elSound.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/elSystem.h"
#include "platform/pfAudio.h"
#include "platform/pfFile.h"

SoundTableRecord SoundTable;
int32_t soundOn = 0;

namespace {

const char kLoadObject[] = "elSound::LoadObject";
const char kResetStream[] = "elSound::ResetStream";
// A pack of sounds is read one block at a time, a block being one sound's
// data; all of ours come to 31 KB. A far larger file is no pack of ours.
constexpr int64_t kMaxSoundPackBytes = int64_t{64} << 20;
static_assert(kSoundPackNameSize == elSystem::kDataPathSize,
              "a pack's path is as long as any data path");

bool IsPlayable(int32_t sound) {
    return soundOn == 1 && sound >= 0 && sound < kSoundCount && SoundTable.inUse[sound] == 1 &&
           SoundTable.bufferCount[sound] > 0;
}

pfAudio::WaveFormat DecodeFormat(const uint8_t* f) {
    auto u16 = [f](int at) { return static_cast<uint16_t>(f[at] | (f[at + 1] << 8)); };
    auto u32 = [f](int at) {
        return uint32_t(f[at]) | (uint32_t(f[at + 1]) << 8) | (uint32_t(f[at + 2]) << 16) |
               (uint32_t(f[at + 3]) << 24);
    };
    return pfAudio::WaveFormat{u16(0), u16(2), u32(4), u32(8), u16(12), u16(14)};
}

void ReleaseBuffers(int32_t sound, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        pfAudio::Buffer*& b = SoundTable.buffers[sound][i];
        if (b == nullptr) continue;
        pfAudio::Stop(b);
        pfAudio::ReleaseBuffer(b);
        b = nullptr;
    }
}

// Applies one reset to buffer `index` of the sound: index >= 0 that buffer,
// -2 the next round-robin buffer, any other negative value every buffer.
template <typename Apply>
void ForBuffers(int32_t sound, int32_t index, Apply apply) {
    if (!IsPlayable(sound)) return;
    int32_t count = SoundTable.bufferCount[sound];
    if (index == -2) index = SoundTable.nextBuffer[sound];
    if (index >= 0) {
        if (index < count && SoundTable.buffers[sound][index] != nullptr)
            apply(SoundTable.buffers[sound][index]);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        if (SoundTable.buffers[sound][i] != nullptr) apply(SoundTable.buffers[sound][i]);
}

// The program's resources hold only the window icon: no sound is ever found
// among them, so a wave that cannot be read from its file is reported missing.
int FindResource(const char* name, const char* type, const uint8_t** bytes, uint32_t* size) {
    (void)name;
    (void)type;
    *bytes = nullptr;
    *size = 0;
    return 0;
}

void PlayBuffer(int32_t sound, int32_t index) {
    pfAudio::Buffer* b = SoundTable.buffers[sound][index];
    if (b == nullptr) return;
    int looping = 0;
    if (SoundTable.stream[sound].active == 1) {
        elSound::ResetStream(sound);
        looping = 1;
    }
    pfAudio::Play(b, looping);
}

}  // namespace

namespace elSound {

int Init() {
    soundOn = 0;
    ResetTable();
    if (pfAudio::Open() != pfAudio::kOk) return 0;
    soundOn = 1;
    return 1;
}

void ResetTable() {
    std::memset(&SoundTable, 0, sizeof SoundTable);
    for (int32_t i = 0; i < kSoundCount; ++i) SoundTable.bufferCount[i] = 1;
}

void Release() {
    if (soundOn != 1) return;
    for (int32_t s = 0; s < kSoundCount; ++s)
        if (SoundTable.inUse[s] == 1) ReleaseBuffers(s, SoundTable.bufferCount[s]);
}

int32_t LoadObject(const char* name, int32_t mix) {
    if (soundOn != 1 || elSystem::QuitWhileLoading()) return -1;
    if (name == nullptr || std::strlen(name) > kSoundNameSize - 1) {
        elSystem::ReportError(kLoadObject, "ファイル名またはリソース名が長すぎます", 0);
        return -1;
    }
    // Compared, not negated: the magnitude of INT32_MIN does not fit.
    if (mix > kSoundBufferMax || mix < -kSoundBufferMax) {
        elSystem::ReportError(kLoadObject, "ミックス数が多過ぎます", 0);
        return -1;
    }
    int32_t sound = 0;
    while (sound < kSoundCount && SoundTable.inUse[sound] != 0) ++sound;
    if (sound == kSoundCount) {
        elSystem::ReportError(kLoadObject, "オブジェクト数が多過ぎます", 0);
        return -1;
    }

    // The file's format and size are judged (by the buffers' creation)
    // before its data is read: a wave refused costs only its chunk headers.
    char path[elSystem::kDataPathSize];
    WaveSource file{};
    const uint8_t* format = nullptr;
    const uint8_t* data = nullptr;
    uint32_t formatSize = 0, dataSize = 0;
    const bool fromFile = elSystem::DataPath(path, name) && OpenWaveFile(path, &file) == 0;
    if (fromFile) {
        format = file.format;
        formatSize = file.formatSize;
        dataSize = file.dataSize;
    } else {
        const uint8_t* bytes = nullptr;
        uint32_t size = 0;
        if ((FindResource(name, "WAVE", &bytes, &size) != 1 &&
             FindResource(name, "RCDATA", &bytes, &size) != 1) ||
            ParseWaveResource(bytes, size, &format, &formatSize, &data, &dataSize) != 0) {
            CloseWaveFile(&file);
            elSystem::ReportLoadError(kLoadObject, "WAVEリソースが見つかりません", name);
            return -1;
        }
    }

    const int32_t count = mix < 0 ? -mix : mix;
    SoundTable.bufferCount[sound] = count;
    SoundTable.resetEnabled[sound] = mix > 1 ? 1 : 0;
    SoundTable.nextBuffer[sound] = 0;
    // The id stays free after a failure: the buffers made so far go back.
    auto giveBack = [sound, &file](int32_t made) {
        ReleaseBuffers(sound, made);
        SoundTable.bufferCount[sound] = 1;
        SoundTable.resetEnabled[sound] = 0;
        CloseWaveFile(&file);
    };
    const pfAudio::WaveFormat wave = DecodeFormat(format);
    for (int32_t i = 0; i < count; ++i) {
        pfAudio::Buffer* b = pfAudio::CreateBuffer(wave, dataSize);
        if (b == nullptr) {
            giveBack(i);
            elSystem::ReportError(kLoadObject, "サウンドバッファが生成できません", 0);
            return -1;
        }
        SoundTable.buffers[sound][i] = b;
        SoundTable.defaultFrequency[sound] = static_cast<int32_t>(pfAudio::GetFrequency(b));
    }
    uint8_t* fileData = nullptr;
    if (fromFile && ReadWaveData(&file, &fileData) != 0) {
        giveBack(count);
        elSystem::ReportLoadError(kLoadObject, "WAVEリソースが見つかりません", name);
        return -1;
    }
    if (fromFile) data = fileData;
    for (int32_t i = 0; i < count; ++i)
        pfAudio::Write(SoundTable.buffers[sound][i], 0, data, dataSize);
    SoundTable.inUse[sound] = 1;
    std::free(fileData);
    CloseWaveFile(&file);
    SoundTable.stream[sound].active = 0;
    std::snprintf(SoundTable.name[sound], kSoundNameSize, "%s", name);
    return sound;
}

void Play(int32_t sound, int32_t index) {
    if (!IsPlayable(sound)) return;
    if (index >= 0) {
        if (index < SoundTable.bufferCount[sound]) PlayBuffer(sound, index);
        return;
    }
    if (index == -2 && SoundTable.resetEnabled[sound] == 1) {
        ResetFrequency(sound, -1);
        ResetPan(sound, -1);
        ResetVolume(sound, -1);
    }
    PlayBuffer(sound, SoundTable.nextBuffer[sound]);
    if (++SoundTable.nextBuffer[sound] == SoundTable.bufferCount[sound])
        SoundTable.nextBuffer[sound] = 0;
}

void ResetFrequency(int32_t sound, int32_t index) {
    ForBuffers(sound, index, [sound](pfAudio::Buffer* b) {
        pfAudio::SetFrequency(b, static_cast<uint32_t>(SoundTable.defaultFrequency[sound]));
    });
}

void ResetPan(int32_t sound, int32_t index) {
    ForBuffers(sound, index, [](pfAudio::Buffer* b) { pfAudio::SetPan(b, 0); });
}

void ResetVolume(int32_t sound, int32_t index) {
    ForBuffers(sound, index, [](pfAudio::Buffer* b) { pfAudio::SetVolume(b, 0); });
}

int ResetStream(int32_t sound) {
    if (!IsPlayable(sound)) return 0;
    StreamRecord& stream = SoundTable.stream[sound];
    // What is no regular file, or far larger than a pack, cannot be opened as one.
    int64_t fileSize = 0;
    FILE* file = pfFile::OpenData(stream.packName, kMaxSoundPackBytes, &fileSize);
    if (file == nullptr) {
        elSystem::ReportError(kResetStream, "パックファイル名が指定されていません", 0);
        return 0;
    }
    if (stream.position < 0 || stream.size < 0 || fseeko(file, stream.position, SEEK_SET) != 0) {
        std::fclose(file);
        elSystem::ReportError(kResetStream, "ストリーミング再生できません", 0);
        return 0;
    }
    // No more than the file holds from there: a block's claimed size alone
    // must not decide what is allocated.
    const int64_t left = fileSize > stream.position ? fileSize - stream.position : 0;
    const uint32_t size = static_cast<uint32_t>(stream.size < left ? stream.size : left);
    uint8_t* block = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    size_t got = block != nullptr ? std::fread(block, 1, size, file) : 0;
    std::fclose(file);
    // pfAudio::Write keeps to the buffer's own size, whatever the block's.
    if (block != nullptr)
        pfAudio::Write(SoundTable.buffers[sound][0], 0, block, static_cast<uint32_t>(got));
    std::free(block);
    return 1;
}

}  // namespace elSound
