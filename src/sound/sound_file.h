// Reading a sound file whole into memory, refusing anything that is not a
// plain file of a sound's size, so that no file put in place of a sound can
// block the game or fill its memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quarvelo {

// The largest sound file read: 4 MiB, about 95 seconds of the game's own
// format (16-bit mono at 22,050 Hz) and forty times its longest sound.
inline constexpr std::size_t kMaxSoundFileBytes = 4 * 1024 * 1024;

// The bytes of the regular file `fileName`, or nothing when it is missing,
// unreadable, not a regular file (a FIFO, a device, a directory) or larger
// than kMaxSoundFileBytes. Never waits for a writer or a device.
std::optional<std::vector<unsigned char>> ReadSoundFile(const std::string& fileName);

}  // namespace quarvelo
