// The data files the game ships, as the build copies them into the working
// directory: the sounds are short PCM WAV files, the help files load into the
// help window, the controls page names every command, and the icons compiled
// into the program are the hicolor PNGs the package installs.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/app_icon.h"
#include "dialogs/help_window.h"
#include "support/error_log.h"
#include "support/game_directory.h"

namespace {

std::string ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Le32(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

uint16_t Le16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

struct WavInfo {
    bool riffWave = false;
    uint16_t format = 0;  // 1 is plain PCM
    uint32_t bytesPerSecond = 0;
    uint32_t dataBytes = 0;
    bool hasData = false;
};

// Walks the RIFF chunks far enough to find the format and the sample data.
WavInfo InspectWav(const std::string& bytes) {
    WavInfo info;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return info;
    }
    info.riffWave = true;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = Le32(bytes, at + 4);
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
            info.format = Le16(bytes, at + 8);
            info.bytesPerSecond = Le32(bytes, at + 8 + 8);
        } else if (id == "data") {
            info.hasData = true;
            info.dataBytes = size;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even length
    }
    return info;
}

TEST(DataFiles, SoundsAreShortPcmWaves) {
    struct Sound {
        const char* name;
        double maxSeconds;
    };
    // "select" plays on every click, so it must be over before the next one.
    const Sound sounds[] = {
        {"select.wav", 0.15}, {"vek.wav", 1.0},    {"wrong.wav", 1.0},    {"reveal.wav", 1.5},
        {"hall.wav", 2.0},    {"nohall.wav", 2.0}, {"applause.wav", 3.0},
    };
    for (const Sound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const WavInfo info = InspectWav(ReadBytes(sound.name));
        ASSERT_TRUE(info.riffWave) << "missing, or not a RIFF/WAVE file";
        EXPECT_EQ(info.format, 1) << "not plain PCM";
        ASSERT_TRUE(info.hasData);
        ASSERT_GT(info.bytesPerSecond, 0u);
        const double seconds = double(info.dataBytes) / info.bytesPerSecond;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LE(seconds, sound.maxSeconds);
    }
}

class ErrorCounter : public wxLog {
  public:
    int m_errors = 0;

  protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString&) override {
        if (level <= wxLOG_Error) {
            ++m_errors;
        }
    }
};

TEST(DataFiles, HelpFilesShowInTheHelpWindowAsWritten) {
    ErrorCounter log;
    quarvelo::test::LogTo logTo(&log);
    auto* help = new HelpWindow(nullptr);
    for (const char* name : {"help.help", "vek.help", "quarvelo.help", "controls.help"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(name);
        EXPECT_GT(bytes.size(), 500u) << "missing or nearly empty";
        EXPECT_TRUE(help->ShowFile(name));
        EXPECT_EQ(help->m_text->GetValue(), wxString::FromUTF8(bytes.data(), bytes.size()));
    }
    help->Destroy();
    EXPECT_EQ(log.m_errors, 0);
}

TEST(DataFiles, ControlsPageNamesEveryCommandAndShortcut) {
    const std::string page = ReadBytes("controls.help");
    const char* const names[] = {
        // menus, their items as the menus show them, and their shortcuts
        "Game", "Start New Game", "Ctrl-N", "Hall of Fame", "Ctrl-H", "Exit", "Ctrl-X",  //
        "View", "Classical", "Ctrl-C", "Basic", "Ctrl-B", "Flowers", "Ctrl-F", "Faces", "Ctrl-V",
        "Colour-safe colours", "Ctrl-K",                                          //
        "Options", "Play Sound", "Ctrl-S", "Wait after finding a VEK", "Ctrl-W",  //
        "Help", "How to Play", "Credits", "About",                                //
        // the buttons beside the table
        "reveal", "end game", "new game",
        // the buttons of the help window
        "Vek", "Quarvelo", "controls", "close"};
    for (const char* name : names) {
        EXPECT_NE(page.find(name), std::string::npos) << "controls.help does not name " << name;
    }
}

bool IsTransparent(const wxImage& image, int x, int y) {
    if (image.HasAlpha() && image.GetAlpha(x, y) < 128) {
        return true;
    }
    return image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() &&
           image.GetGreen(x, y) == image.GetMaskGreen() &&
           image.GetBlue(x, y) == image.GetMaskBlue();
}

// Compares two pictures pixel by pixel: transparency, and colour where opaque.
int DifferingPixels(const wxImage& a, const wxImage& b) {
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const bool clear = IsTransparent(a, x, y);
            if (clear != IsTransparent(b, x, y) ||
                (!clear &&
                 (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                  a.GetBlue(x, y) != b.GetBlue(x, y)))) {
                ++differing;
            }
        }
    }
    return differing;
}

// Every size of the desktop's hicolor icons is compiled in, each the picture
// of the PNG the package installs for that size.
TEST(DataFiles, CompiledIconsAreTheHicolorPngs) {
    const wxIconBundle bundle = QuarveloIcons();
    const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    ASSERT_EQ(bundle.GetIconCount(), std::size(sizes));
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        const wxIcon icon = bundle.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << "no icon of this size in the bundle";
        ASSERT_EQ(icon.GetSize(), wxSize(size, size));
        const wxImage compiled = wxBitmap(icon).ConvertToImage();
        const wxString path =
            (quarvelo::test::GameDirectory::DataFolder() /
             wxString::Format("icons/hicolor/%dx%d/apps/quarvelo.png", size, size).ToStdString())
                .string();
        wxImage png;
        {
            wxLogNull quiet;  // a failure is reported by the assertion
            ASSERT_TRUE(png.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
        }
        ASSERT_EQ(png.GetSize(), compiled.GetSize());
        EXPECT_EQ(DifferingPixels(compiled, png), 0)
            << path << " and the compiled icon have drifted apart";
    }
}

TEST(DataFiles, SingleIconIsThe48PixelPicture) {
    const wxIcon icon = QuarveloIcon();
    ASSERT_TRUE(icon.IsOk());
    ASSERT_EQ(icon.GetSize(), wxSize(48, 48));
    const wxImage picture = wxBitmap(icon).ConvertToImage();
    EXPECT_EQ(DifferingPixels(picture,
                              wxBitmap(QuarveloIcons().GetIcon(wxSize(48, 48))).ConvertToImage()),
              0);

    // Spot checks of the picture: a clear corner, a green diamond on the
    // front card, its light face beside them, and a red square and a
    // blue disc on the cards behind it.
    EXPECT_TRUE(IsTransparent(picture, 0, 0));
    EXPECT_TRUE(IsTransparent(picture, 47, 0));
    const auto colour = [&](int x, int y) {
        return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
    };
    EXPECT_EQ(colour(33, 22), wxColour(0x23, 0xA2, 0x4A));
    EXPECT_EQ(colour(8, 11), wxColour(0xD4, 0x2A, 0x2A));
    EXPECT_EQ(colour(17, 16), wxColour(0x2A, 0x4E, 0xD4));
    EXPECT_GT(colour(42, 30).Red(), 0xD0);
    EXPECT_EQ(colour(42, 30).Red(), colour(42, 30).Blue()) << "the card face is grey or white";
}

}  // namespace
