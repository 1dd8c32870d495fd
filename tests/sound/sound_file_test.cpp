// Files put where a sound is expected: FIFOs, devices, a directory, huge
// sparse files and files either side of the size bound. Playing one returns
// at once, reads nothing it should not and stays silent; a loud WAV right at
// the bound still plays. Each call runs on a thread of its own, so a call
// that blocks fails the test instead of hanging it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "sound/sound_file.h"
#include "sound/sound_player.h"
#include "support/disk_audio.h"
#include "support/gui_test.h"
#include "wav_bytes.h"

namespace {

namespace fs = std::filesystem;
using quarvelo::test::WaitFor;

// Runs `call` on its own thread; whether it returned (a call that blocks
// never does, so the wait's bound only decides how soon that shows). A call
// that did not is left behind, blocked.
bool ReturnsPromptly(std::function<void()> call) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([call, done] {
        call();
        *done = true;
    });
    const bool returned = WaitFor([&] { return done->load(); });
    if (returned) {
        worker.join();
    } else {
        worker.detach();
    }
    return returned;
}

// Peak resident memory of this process, in megabytes.
long PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6)) / 1024;
        }
    }
    return 0;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void MakeSparseFile(const fs::path& path, std::uintmax_t size) {
    std::ofstream(path).close();
    fs::resize_file(path, size);
}

// A loud WAV of exactly `size` bytes in the game's own format.
std::vector<std::uint8_t> LoudWavOfSize(std::size_t size) {
    const std::size_t frames = (size - quarvelo::test::kWavHeaderBytes) / 2;
    std::vector<std::uint8_t> bytes = quarvelo::test::SquareWav(22050, 16, 1, frames);
    bytes.resize(size, 0);
    return bytes;
}

class SoundFileTest : public testing::Test {
  public:
    SoundFileTest()
        : m_dir(fs::temp_directory_path() / ("quarvelo-sound-" + std::to_string(getpid()))) {
        fs::create_directories(m_dir);
    }
    ~SoundFileTest() override {
        if (m_heldOpen >= 0) {
            close(m_heldOpen);
        }
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    fs::path m_dir;
    int m_heldOpen = -1;  // a descriptor a case keeps open while it runs
};

struct RefusedFile {
    const char* name;
    // Puts the file in place and returns its name.
    std::string (*make)(SoundFileTest& test);
};

// Failures name the case rather than print its bytes.
void PrintTo(const RefusedFile& c, std::ostream* out) {
    *out << c.name;
}

const RefusedFile kRefusedFiles[] = {
    {"FifoWithoutWriter",
     [](SoundFileTest& test) {
         const fs::path& dir = test.m_dir;
         const fs::path fifo = dir / "fifo.wav";
         mkfifo(fifo.c_str(), 0600);
         return fifo.string();
     }},
    {"FifoWithSilentWriter",
     [](SoundFileTest& test) {
         const fs::path& dir = test.m_dir;
         // A writer holds the FIFO open and never writes: a reader that
         // got past the open would wait in read() for good.
         const fs::path fifo = dir / "held.wav";
         mkfifo(fifo.c_str(), 0600);
         test.m_heldOpen = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
         return fifo.string();
     }},
    {"DevZero", [](SoundFileTest&) { return std::string("/dev/zero"); }},
    {"DevUrandom", [](SoundFileTest&) { return std::string("/dev/urandom"); }},
    {"LinkToDevZero",
     [](SoundFileTest& test) {
         const fs::path& dir = test.m_dir;
         const fs::path link = dir / "zero.wav";
         fs::create_symlink("/dev/zero", link);
         return link.string();
     }},
    {"Directory",
     [](SoundFileTest& test) {
         const fs::path& dir = test.m_dir;
         const fs::path folder = dir / "folder.wav";
         fs::create_directory(folder);
         return folder.string();
     }},
    {"SparseGigabyte",
     [](SoundFileTest& test) {
         const fs::path& dir = test.m_dir;
         const fs::path huge = dir / "huge.wav";
         MakeSparseFile(huge, std::uintmax_t{1} << 30);
         return huge.string();
     }},
    {"LoudWavOneByteOverTheBound",
     [](SoundFileTest& test) {
         const fs::path& dir = test.m_dir;
         const fs::path over = dir / "over.wav";
         WriteFile(over, LoudWavOfSize(quarvelo::kMaxSoundFileBytes + 1));
         return over.string();
     }},
};

class RefusedFileTest : public SoundFileTest, public testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedFileTest, IsNotReadAndPlaysNothing) {
    const std::string name = GetParam().make(*this);
    const long peakBefore = PeakResidentMb();

    bool read = true;
    ASSERT_TRUE(ReturnsPromptly([&] { read = quarvelo::ReadSoundFile(name).has_value(); }))
        << "reading " << name << " blocked";
    EXPECT_FALSE(read) << name << " was read as a sound";

    quarvelo::test::DiskAudio audio;
    quarvelo::SoundPlayer player;
    ASSERT_TRUE(ReturnsPromptly([&] { player.Play(name); })) << "playing " << name << " blocked";
    audio.Finish(player);  // waits until the sound thread has dealt with it
    EXPECT_FALSE(audio.Written()) << "the device was opened for " << name;
    EXPECT_LT(PeakResidentMb() - peakBefore, 64) << "memory swelled while playing " << name;
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFileTest, testing::ValuesIn(kRefusedFiles),
                         [](const testing::TestParamInfo<RefusedFile>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SoundFileTest, ALoudWavRightAtTheBoundPlays) {
    const fs::path atBound = m_dir / "at-bound.wav";
    WriteFile(atBound, LoudWavOfSize(quarvelo::kMaxSoundFileBytes));
    const auto bytes = quarvelo::ReadSoundFile(atBound.string());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), quarvelo::kMaxSoundFileBytes);

    quarvelo::test::DiskAudio audio;
    quarvelo::SoundPlayer player;
    player.Play(atBound.string());
    EXPECT_TRUE(WaitFor([&] { return audio.Read().loud > 1000; }))
        << "nothing loud reached the output";
}

TEST_F(SoundFileTest, AFileIsReadWholeAndExactly) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{70000}}) {
        std::vector<std::uint8_t> written(size);
        for (std::size_t i = 0; i < size; ++i) {
            written[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        const fs::path file = m_dir / "bytes";
        WriteFile(file, written);
        const auto read = quarvelo::ReadSoundFile(file.string());
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_EQ(std::vector<std::uint8_t>(read->begin(), read->end()), written) << size;
    }
    EXPECT_FALSE(quarvelo::ReadSoundFile((m_dir / "missing.wav").string()).has_value());
    EXPECT_FALSE(quarvelo::ReadSoundFile("").has_value());
}

}  // namespace
