// The real program renders the main scene offscreen and a script takes a screenshot of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/vec3.hpp>

#define STB_IMAGE_STATIC
// The decoder's SSE paths do not build against the precompiled headers; tests need no speed here.
#define STBI_NO_SIMD
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

class OffscreenRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TIMBERHOLD_BIN");
        ASSERT_NE(bin, nullptr) << "TIMBERHOLD_BIN is set by CTest";
        bin_ = bin;
        dir_ = fs::temp_directory_path() / ("timberhold-offscreen-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        stbi_image_free(pixels_);
        fs::remove_all(dir_);
    }
    // Runs the program with the script; false (and the reason) when no GL context could be made.
    int Run(const std::string& script, std::string& err, const fs::path& prefs = {}) {
        std::ofstream(dir_ / "s.txt") << script;
        const std::string cmd = "'" + bin_ + "' --offscreen --seconds 3 --script '" +
                                (dir_ / "s.txt").string() + "' --prefs '" +
                                (prefs.empty() ? dir_ / "p.db" : prefs).string() + "' 2>'" +
                                (dir_ / "err.txt").string() + "' >/dev/null";
        const int raw = std::system(cmd.c_str());
        std::ifstream f(dir_ / "err.txt");
        err.assign(std::istreambuf_iterator<char>(f), {});
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    bool Load(const fs::path& png) {
        int channels = 0;
        pixels_ = stbi_load(png.c_str(), &width_, &height_, &channels, 4);
        return pixels_ != nullptr;
    }
    glm::ivec3 At(int x, int y) const {
        const stbi_uc* p = pixels_ + (size_t(y) * size_t(width_) + size_t(x)) * 4;
        return {p[0], p[1], p[2]};
    }
    // How many pixels of the box pass the test.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y));
        return n;
    }

    std::string bin_;
    fs::path dir_;
    stbi_uc* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
};

TEST_F(OffscreenRunTest, ScreenshotShowsTheGroundTheCharacterAndTheHeadsUpDisplay) {
    const fs::path shot = dir_ / "shot.png";
    std::string err;
    const int status = Run("wait 2\nscreenshot " + shot.string() + "\n", err);
    if (err.find("running headless") != std::string::npos) GTEST_SKIP() << err;
    ASSERT_EQ(status, 0) << err;
    ASSERT_TRUE(Load(shot));
    ASSERT_EQ(width_, 540);
    ASSERT_EQ(height_, 960);
    const auto grass = [](glm::ivec3 c) { return c.g > c.r + 30 && c.g > c.b + 30; };
    const auto shirt = [](glm::ivec3 c) { return c.r > c.g + 80 && c.r > c.b + 80; };
    const auto cream = [](glm::ivec3 c) { return c.r > 240 && c.g > 225 && c.b > 180; };
    // Grass covers most of the frame, the red-shirted woodcutter stands in its middle and the
    // sawmill's site lies whole below him, its pale frame all round.
    EXPECT_GT(Count(0, 0, 540, 960, grass), 540 * 960 / 3);
    EXPECT_GT(Count(230, 380, 310, 520, shirt), 400) << "the character at the centre";
    EXPECT_GT(Count(220, 600, 400, 780, cream), 3000) << "the sawmill's site";
    // The heads-up display on top: the silver coin of the world's coin counter in the column at the
    // top left (the shop's gold balance waits until the tutorial is done) and the cream lettering of
    // the world label.
    const auto silver = [](glm::ivec3 c) { return c.r > 180 && c.b > 220 && c.b > c.r + 20; };
    EXPECT_GT(Count(18, 118, 48, 148, silver), 250) << "the coin counter";
    EXPECT_GT(Count(180, 105, 360, 150, cream), 300) << "the world label";
}

TEST_F(OffscreenRunTest, ScreenshotLineFailsWhenTheFileCannotBeWritten) {
    std::string err;
    const int status =
        Run("frames 2\nscreenshot " + (dir_ / "no such dir" / "shot.png").string() + "\n", err);
    if (err.find("running headless") != std::string::npos) GTEST_SKIP() << err;
    EXPECT_EQ(status, 1) << err;
    EXPECT_NE(err.find("s.txt:2"), std::string::npos) << err;
}

// A store that happens to carry a PNG name is still the store: no spelling of its path takes a
// picture over it, and the save stays whole.
TEST_F(OffscreenRunTest, ScreenshotRefusesThePreferenceStore) {
    const fs::path store = dir_ / "save.png";
    fs::create_directories(dir_ / "sub");
    fs::create_symlink(store, dir_ / "link.png");
    for (const fs::path& shot : {store, dir_ / "sub" / ".." / "save.png", dir_ / "link.png"}) {
        SCOPED_TRACE(shot.string());
        std::string err;
        const int status = Run("pref Kept int 7\nframes 2\nscreenshot " + shot.string() + "\n", err, store);
        if (err.find("running headless") != std::string::npos) GTEST_SKIP() << err;
        EXPECT_EQ(status, 1) << err;
        EXPECT_NE(err.find("s.txt:3: screenshot: refuses to write over the preference store"),
                  std::string::npos)
            << err;
        std::ifstream f(store, std::ios::binary);
        std::string header(16, '\0');
        f.read(header.data(), 16);
        EXPECT_EQ(header, std::string("SQLite format 3\0", 16));
    }
}

}  // namespace
