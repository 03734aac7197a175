// Writes every sound effect of the game as an Ogg Vorbis file. Run by the build:
//   sfx_gen [--out DIR]
// DIR defaults to Sounds/FX inside the "assets" folder next to this program.
#include <cstdio>
#include <filesystem>
#include <string>

#include "effects.h"
#include "game/services/fx_type.h"
#include "ogg_writer.h"
#include "synth.h"

namespace fs = std::filesystem;

namespace {

fs::path DefaultOut(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0);
    // The program sits in tools/sfx_gen of the build tree, or beside the game.
    fs::path dir = exe.parent_path();
    if (dir.filename() == "sfx_gen") dir = dir.parent_path().parent_path();
    return dir / "assets" / "Sounds" / "FX";
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out = DefaultOut(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: sfx_gen [--out DIR]\n");
            return 2;
        }
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    for (std::string_view name : kFxTypeNames) {
        const auto samples = sfx::MakeEffect(name);
        if (!samples) {
            std::fprintf(stderr, "sfx_gen: no recipe for %.*s\n", int(name.size()), name.data());
            return 1;
        }
        const fs::path file = out / (std::string(name) + ".ogg");
        if (!sfx::WriteOgg(file.string(), *samples, sfx::Synth::kRate)) {
            std::fprintf(stderr, "sfx_gen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
