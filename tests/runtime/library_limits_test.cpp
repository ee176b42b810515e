// The loader against files an artist's slip or a broken download can produce: whatever the file,
// it reports one line per problem, leaves the thing out, and neither aborts, hangs nor grows
// without bound.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "runtime/Library.h"
#include "runtime/gfx/Canvas.h"
#include "runtime/PictureArt.h"
#include "runtime/SvgUses.h"

namespace fs = std::filesystem;

namespace {

// A scratch artwork folder, removed after each test.
class LibraryLimits : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((fs::path(dir) / name).parent_path());
        std::ofstream(fs::path(dir) / name, std::ios::binary) << text;
    }
    std::string svg(const std::string& size) {
        return "<svg xmlns='http://www.w3.org/2000/svg' " + size + "><rect width='4' height='4' fill='red'/></svg>";
    }
    // The problems of one library text, loaded from the scratch folder.
    std::vector<std::string> problemsOf(const std::string& json) {
        rt::ClassRegistry registry;
        rt::Library library{registry};
        library.folder = dir;
        library.loadText(json, "rooms.json");
        library.resolve();
        std::vector<std::string> out;
        for (auto& p : library.problems()) out.push_back(p.str());
        return out;
    }
    // The problems of loading the folder with `library.json` listing `files`.
    std::vector<std::string> problemsOfFolder() {
        rt::ClassRegistry registry;
        rt::Library library{registry};
        library.loadFolder(dir);
        std::vector<std::string> out;
        for (auto& p : library.problems()) out.push_back(p.str());
        return out;
    }
    testing_support::TempFolder scratch;
    std::string dir = scratch.path;
};

::testing::AssertionResult hasProblem(const std::vector<std::string>& problems, const std::string& start,
                                      const std::string& part = "") {
    // rfind with position 0 can match only at the very start, which makes it a prefix test. An
    // empty `part` is found in any text and so asks for nothing more.
    for (auto& p : problems)
        if (p.rfind(start, 0) == 0 && p.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    auto r = ::testing::AssertionFailure() << "no problem starting with \"" << start << "\" and holding \"" << part << "\"; got:";
    for (auto& p : problems) r << "\n  " << p;
    return r;
}

// nested(3) gives "[[[]]]", which is well-formed JSON, so only its depth can be held against it.
std::string nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST_F(LibraryLimits, ANumberOutOfRangeIsReportedAsBadJson) {
    // 1e400 is past the largest double, about 1.8e308. A "comment" is otherwise ignored, so the
    // complaint comes from reading the number and not from using it.
    EXPECT_TRUE(hasProblem(problemsOf(R"({"symbols": {"a": {"type": "clip", "comment": 1e400}}})"),
                           "rooms.json: not valid JSON", "1e400"));
    EXPECT_TRUE(hasProblem(problemsOf(R"({"symbols": {"a": {"type": "clip", "frames": -1e999}}})"),
                           "rooms.json: not valid JSON"));
}

TEST_F(LibraryLimits, APathThatCannotBeExaminedIsReported) {
    // Each link points at itself, so following it fails with an error instead of answering whether
    // the file exists.
    fs::create_symlink("loop.svg", fs::path(dir) / "loop.svg");
    fs::create_symlink("loop.wav", fs::path(dir) / "loop.wav");
    // 5000 characters is more than Linux takes for a file name (255 bytes on the usual file
    // systems) or a whole path (4096), so the lookup itself fails.
    const std::string longName(5000, 'a');
    auto problems = problemsOf(R"({"symbols": {"p": {"type": "picture", "svg": "loop.svg"},
                                               "q": {"type": "picture", "svg": ")" + longName + R"(.svg"}},
                                   "sounds": {"s": "loop.wav", "t": ")" + longName + R"(.wav"}})");
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'p': the picture file", "cannot be examined"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'q': the picture file", "cannot be examined"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 's': the sound file", "cannot be examined"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 't': the sound file", "cannot be examined"));
}

TEST_F(LibraryLimits, DeepNestingIsReportedWithoutRecursingThroughIt) {
    // A reader that called itself once per bracket could run out of stack at the greater depth.
    // Three objects enclose the arrays, so the nested(90) below makes 93 levels and is still
    // accepted.
    for (int depth : {5000, 100000}) {
        auto problems = problemsOf(R"({"symbols": {"r1": {"type": "clip", "children": )" + nested(depth) + "}}}");
        EXPECT_TRUE(hasProblem(problems, "rooms.json: not valid JSON", "nested more than")) << depth;
    }
    // Nesting within the limit still loads (the comment is ignored).
    EXPECT_EQ(problemsOf(R"({"symbols": {"r1": {"type": "clip", "comment": )" + nested(90) + "}}}"), std::vector<std::string>{});
}

TEST_F(LibraryLimits, ALongChainOfClipsIsResolvedAndReportedWhereItNestsTooDeep) {
    std::string text = R"({"symbols": {)";
    const int n = 100000;
    // Each clip places the next, c0 to c99999. The last has no children and no comma after it, as
    // JSON allows no trailing comma.
    for (int i = 0; i < n; ++i) {
        text += "\"c" + std::to_string(i) + "\": {\"type\": \"clip\"";
        if (i + 1 < n) text += ", \"children\": [{\"symbol\": \"c" + std::to_string(i + 1) + "\"}]";
        text += i + 1 < n ? "}," : "}";
    }
    text += "}}";
    auto problems = problemsOf(text);
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'c", "nests clips more than 64 deep"));
    // Nearly all of the clips have more than 64 levels below them, so a report for each would give
    // almost 100000 lines; the chain may cost two at most.
    EXPECT_LE(problems.size(), 2u);
    // A loop at the end of a long chain is still found, and reported once.
    text.replace(text.rfind("\"type\": \"clip\"}"), 15, R"("type": "clip", "children": [{"symbol": "c99990"}]})");
    // The last clip now places c99990, which closes a loop of ten clips, c99990 to c99999, at the
    // far end of the chain.
    EXPECT_TRUE(hasProblem(problemsOf(text), "rooms.json: symbol 'c", "contains itself"));
}

TEST_F(LibraryLimits, FrameNumbersHaveALimit) {
    const std::string tooMany = "the most a clip may have is 10000";
    struct Case {
        std::string clip;
        std::string expected;
    };
    // 2147483647 is the largest 32-bit int, so adding one to it would overflow. 4294967297 is 2^32
    // + 1: cut down to 32 bits it would become 1 and pass as a valid count, so the range has to be
    // checked on the full number.
    const Case cases[] = {
        {R"("frames": 2147483647)", "rooms.json: symbol 'r1': \"frames\" must be a whole number from 1 to 10000"},
        {R"("frames": 100000000)", "rooms.json: symbol 'r1': \"frames\" must be a whole number from 1 to 10000"},
        {R"("frames": 4294967297)", "rooms.json: symbol 'r1': \"frames\" must be a whole number from 1 to 10000"},
        {R"("labels": {"end": 2147483647})", "rooms.json: symbol 'r1': the label 'end' must name a frame from 1 to 10000"},
        {R"("stops": [2147483647])", "rooms.json: symbol 'r1': \"stops\" must hold frame numbers from 1 to 10000"},
        {R"("children": [{"symbol": "r2", "frames": [1, 2147483647]}])", "rooms.json: symbol 'r1': child 1: \"frames\" must be [first, last]"},
        {R"("children": [{"symbol": "r2", "frame": 2147483647}])", "rooms.json: symbol 'r1': child 1: \"frame\" must be a frame number from 1 to 10000"},
        {R"("children": [{"symbol": "r2", "keys": [{"frame": 2147483647}]}])", "rooms.json: symbol 'r1': child 1: every key needs a \"frame\" number from 1 to 10000"},
    };
    for (auto& c : cases) {
        // r2 exists in each text, so the cases that place it can fail only for their frame numbers
        // and not for a missing symbol.
        auto problems = problemsOf(R"({"symbols": {"r2": {"type": "clip"}, "r1": {"type": "clip", )" + c.clip + "}}}");
        EXPECT_TRUE(hasProblem(problems, c.expected)) << c.clip;
    }
    // The longest clip allowed loads, named instances and all.
    auto fine = problemsOf(R"({"symbols": {"r2": {"type": "clip"}, "r1": {"type": "clip", "frames": 10000,
                                "children": [{"symbol": "r2", "name": "a"}, {"symbol": "r2", "name": "a", "frame": 10000}]}}})");
    // The first 'a' has no range and stays to the end; the second stands on frame 10000 alone. The
    // clash on that frame shows that the check for names reaches the last frame of the longest
    // clip.
    EXPECT_TRUE(hasProblem(fine, "rooms.json: symbol 'r1', frame 10000: two instances are named 'a'"));
}

TEST_F(LibraryLimits, OnlyRegularFilesOfABoundedSizeAreRead) {
    // Opening a FIFO for reading waits until something opens it for writing, which nothing here
    // does. A loader that opened the file before looking at its kind would hang.
    ASSERT_EQ(mkfifo((fs::path(dir) / "fifo.json").c_str(), 0600), 0);
    // /dev/zero has no end, so reading it whole would use up memory.
    fs::create_symlink("/dev/zero", fs::path(dir) / "zero.json");
    ASSERT_EQ(mkfifo((fs::path(dir) / "fifo.wav").c_str(), 0600), 0);
    // This is one byte over the limit. Blanks are harmless to a JSON reader, so size is the first
    // thing wrong with the file.
    write("big.json", std::string(rt::Library::kMaxFileBytes + 1, ' '));
    write("rooms.json", R"({"sounds": {"s": "fifo.wav"}})");
    // rooms.json comes last, so the problem with its sound also shows that the three refused files
    // before it did not stop the loading.
    write("library.json", R"({"files": ["fifo.json", "zero.json", "big.json", "rooms.json"]})");
    auto problems = problemsOfFolder();
    EXPECT_TRUE(hasProblem(problems, "fifo.json: cannot open the library file", "not a regular file"));
    // A link out of the folder is refused for that alone.
    EXPECT_TRUE(hasProblem(problems, "zero.json: cannot open the library file", "zero.json lies outside the artwork folder"));
    EXPECT_TRUE(hasProblem(problems, "big.json: cannot open the library file", "larger than"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 's': the sound file", "not a regular file"));
    // The index itself too.
    fs::remove(fs::path(dir) / "library.json");
    ASSERT_EQ(mkfifo((fs::path(dir) / "library.json").c_str(), 0600), 0);
    EXPECT_TRUE(hasProblem(problemsOfFolder(), "library.json: cannot open the library index", "not a regular file"));
    fs::remove(fs::path(dir) / "library.json");
    fs::create_symlink("/dev/zero", fs::path(dir) / "library.json");
    // The same link as zero.json gets a different answer here: a listed file is reported for lying
    // outside the folder, the index for not being a regular file.
    EXPECT_TRUE(hasProblem(problemsOfFolder(), "library.json: cannot open the library index", "not a regular file"));
}

TEST_F(LibraryLimits, PathsStayInsideTheArtworkFolder) {
    testing_support::TempFolder elsewhere;
    const std::string outside = elsewhere.path;
    std::ofstream(std::string(outside) + "/a.svg") << svg("width='4' height='4'");
    fs::create_symlink(std::string(outside) + "/a.svg", fs::path(dir) / "link.svg");
    write("in/ok.svg", svg("width='4' height='4'"));
    auto problems = problemsOf(R"({"symbols": {"p": {"type": "picture", "svg": "link.svg"},
                                               "q": {"type": "picture", "svg": "../)" + fs::path(outside).filename().string() + R"(/a.svg"},
                                               "r": {"type": "picture", "svg": ")" + std::string(outside) + R"(/a.svg"},
                                               "fine": {"type": "picture", "svg": "in/../in/ok.svg"}},
                                   "sounds": {"s": "../../../../etc/passwd"}})");
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'p': the picture file", "/link.svg lies outside the artwork folder"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'q': the picture file", "outside the artwork folder"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'r': the picture file", "outside the artwork folder"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 's': the sound file", "/../../../../etc/passwd lies outside the artwork folder"));
    EXPECT_EQ(problems.size(), 4u);
    write("library.json", R"({"files": ["../x.json"]})");
    EXPECT_TRUE(hasProblem(problemsOfFolder(), "../x.json: cannot open the library file", "outside the artwork folder"));
}

TEST_F(LibraryLimits, PicturesHaveASaneSize) {
    write("zero.svg", svg("width='0' height='0'"));
    write("negative.svg", svg("viewBox='0 0 -20 -20'"));
    write("huge.svg", svg("width='30000' height='30000'"));
    // The limit holds for each side: 9000 x 10 has a small area and is still refused. A side of
    // exactly 8192, as in fine.svg, is allowed.
    write("wide.svg", svg("width='9000' height='10'"));
    write("fine.svg", svg("width='8192' height='20'"));
    auto problems = problemsOf(R"({"symbols": {"z": {"type": "picture", "svg": "zero.svg"},
                                               "n": {"type": "picture", "svg": "negative.svg"},
                                               "h": {"type": "picture", "svg": "huge.svg"},
                                               "w": {"type": "picture", "svg": "wide.svg"},
                                               "f": {"type": "picture", "svg": "fine.svg"}}})");
    for (const char* s : {"z", "n"})
        EXPECT_TRUE(hasProblem(problems, std::string("rooms.json: symbol '") + s + "': the picture file", "no size")) << s;
    for (const char* s : {"h", "w"})
        EXPECT_TRUE(hasProblem(problems, std::string("rooms.json: symbol '") + s + "': the picture file", "larger than 8192 x 8192")) << s;
    EXPECT_EQ(problems.size(), 4u);
}

// Ten levels of ten uses each would draw ten billion rectangles from a file of a few hundred
// bytes; the picture is refused when loaded, before any frame tries to draw it.
std::string useFanOut(int levels, int fan) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='10' height='10'>"
                      "<defs><rect id='l0' width='1' height='1'/>";
    for (int l = 1; l <= levels; ++l) {
        svg += "<g id='l" + std::to_string(l) + "'>";
        for (int k = 0; k < fan; ++k) svg += "<use xlink:href='#l" + std::to_string(l - 1) + "'/>";
        svg += "</g>";
    }
    return svg + "</defs><use href='#l" + std::to_string(levels) + "'/></svg>";
}

TEST_F(LibraryLimits, PicturesThatDrawTooMuchThroughTheirUsesAreRefused) {
    write("bomb.svg", useFanOut(10, 10));
    write("tame.svg", useFanOut(3, 10));  // a thousand rectangles: fine
    write("ring.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                      "<g id='a'><use href='#b'/></g><g id='b'><use href='#a'/></g></svg>");
    // An entity bomb: libxml2 refuses it itself (and leaks a little on the way, see lsan.supp).
    std::string lol = "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a0 'lol'>";
    for (int i = 1; i < 10; ++i) {
        lol += "<!ENTITY a" + std::to_string(i) + " '";
        for (int k = 0; k < 10; ++k) lol += "&a" + std::to_string(i - 1) + ";";
        lol += "'>";
    }
    write("lol.svg", lol + "]><svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><text>&a9;</text></svg>");
    auto problems = problemsOf(R"({"symbols": {"b": {"type": "picture", "svg": "bomb.svg"},
                                               "t": {"type": "picture", "svg": "tame.svg"},
                                               "r": {"type": "picture", "svg": "ring.svg"},
                                               "l": {"type": "picture", "svg": "lol.svg"}}})");
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'b': the picture file", "draws more than 100000 elements"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'r': the picture file", "<use> that draws itself"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'l': the picture file", "is not a readable SVG"));
    EXPECT_EQ(problems.size(), 3u) << "the tame one loads";
}

TEST(SvgUses, CountsWhatEachUseDrawsAndFindsRings) {
    struct Case {
        const char* svg;
        uint64_t drawn;
        bool ring;
    };
    const Case cases[] = {
        {"<svg><rect/><rect/></svg>", 3, false},
        {"<svg><g id='g'><rect/><rect/></g><use href='#g'/><use xlink:href=\"#g\"/></svg>", 1 + 3 + 4 + 4, false},
        {"<svg><use href='#missing'/></svg>", 2, false},
        {"<svg><!-- <use href='#s'/> --><g id='s'><![CDATA[<use href='#s'/>]]></g></svg>", 2, false},
        {"<svg><g id='s'><use href='#s'/></g></svg>", 3, true},
        {"<svg><g id='a' title='a > b'><use href='#c'/></g><g id='c'/></svg>", 5, false},
    };
    for (const auto& c : cases) {
        const auto u = rt::SvgUses::measure(c.svg, 1000);
        EXPECT_EQ(u.drawn, c.drawn) << c.svg;
        EXPECT_EQ(u.ring, c.ring) << c.svg;
    }
    EXPECT_EQ(rt::SvgUses::measure(useFanOut(10, 10), 1000).drawn, 1001u) << "stops counting past its limit";
}

TEST_F(LibraryLimits, AZeroScaleIsReported) {
    // "scale" sets both axes, and a zero on one axis is enough to be reported. The third child
    // reaches 0 only at its key, so it is reported for frame 5. The fourth is halved and mirrored,
    // which is allowed.
    auto problems = problemsOf(R"({"symbols": {"s": {"type": "shape", "parts": [{"rect": [0, 0, 1, 1]}]},
        "r1": {"type": "clip", "frames": 5, "children": [{"symbol": "s", "scale": 0}, {"symbol": "s", "scaleY": 0},
              {"symbol": "s", "keys": [{"frame": 5, "scaleX": 0}]}, {"symbol": "s", "scale": 0.5, "scaleX": -1}]}}})");
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'r1', frame 1: child 1: a scale of 0"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'r1', frame 1: child 2: a scale of 0"));
    EXPECT_TRUE(hasProblem(problems, "rooms.json: symbol 'r1', frame 5: child 3: a scale of 0"));
    EXPECT_EQ(problems.size(), 3u);
}

// A RIFF WAV of `format` with `frames` frames of 16-bit mono at 8000 Hz.
std::string wav(uint16_t format, uint32_t frames) {
    // Gives the low `n` bytes of `v`, lowest first, as RIFF wants them: le(8000, 4) is 40 1F 00 00
    // in hex.
    auto le = [](uint32_t v, int n) {
        std::string b;
        for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    const std::string data(frames * 2, '\x10');
    // 36 counts what follows the size field ahead of the samples: 4 for "WAVE", 24 for the fmt
    // chunk and 8 for the data chunk's head. 800 frames make 1600 bytes of samples, so the field
    // holds 1636. 16000 is bytes per second, 8000 frames of 2 bytes.
    return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVE" + "fmt " + le(16, 4) + le(format, 2) + le(1, 2) +
           le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(static_cast<uint32_t>(data.size()), 4) + data;
}

TEST_F(LibraryLimits, TheCheckDecodesEverySound) {
    write("good.wav", wav(1, 800));
    write("odd.wav", wav(0x1234, 800));         // a format no decoder knows
    // The body of the fmt chunk runs from byte 20 to 36, so a cut at 30 leaves 10 of its 16 bytes.
    write("cut.wav", wav(1, 800).substr(0, 30));  // cut off inside its format
    // An Ogg stream whose pages say Vorbis but hold no sound.
    std::ifstream ogg(CATHALL_TEST_DATA "/../../fuzz/seeds/sound/short.ogg", std::ios::binary);
    ASSERT_TRUE(ogg);
    std::stringstream bytes;
    bytes << ogg.rdbuf();
    write("empty.ogg", bytes.str());
    write("rooms.json", R"({"sounds": {"good": "good.wav", "odd": "odd.wav", "cut": "cut.wav", "empty": "empty.ogg"}})");
    write("library.json", R"({"files": ["rooms.json"]})");
    // This runs the real program. popen passes on standard output only, so standard error is
    // joined to it to catch messages on either.
    const std::string cmd = std::string(CATHALL_BINARY) + " --check-assets --assets " + dir + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    // fread returns 0 once the program has closed its output, which ends the loop. The count goes
    // to append because the buffer has no terminating zero.
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    // pclose waits for the program and returns its exit status, which must not be 0 when sounds
    // are bad.
    EXPECT_NE(pclose(p), 0);
    EXPECT_NE(out.find("rooms.json: symbol 'odd': the sound file " + dir + "/odd.wav cannot be decoded"), std::string::npos) << out;
    // The cut file already fails when its length is measured, so its message differs from the two
    // that fail in decoding.
    EXPECT_NE(out.find("rooms.json: symbol 'cut': the sound cannot measure " + dir + "/cut.wav"), std::string::npos) << out;
    EXPECT_NE(out.find("rooms.json: symbol 'empty': the sound file " + dir + "/empty.ogg cannot be decoded"), std::string::npos) << out;
    // Without this, a check that turned down all sounds would pass as well.
    EXPECT_EQ(out.find("symbol 'good'"), std::string::npos) << out;
}

TEST_F(LibraryLimits, ALargePictureDrawnLargeIsStillDrawn) {
    // 8192 design pixels at 16 times is past what one Cairo surface can hold; the raster is made
    // smaller instead of failing.
    write("long.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8192' height='4'><rect width='8192' height='4' fill='red'/></svg>");
    std::string error;
    auto art = rt::PictureArt::load((fs::path(dir) / "long.svg").string(), "", std::nullopt, error);
    ASSERT_TRUE(art) << error;
    auto target = gfx::Surface::create(64, 64);
    {
        gfx::Canvas canvas(*target);
        // 8192 x 16 is 131072 pixels, while a side of a Cairo image surface can have at most
        // 32767.
        canvas.scale(16, 16);
        // Coming after the scale, this shift is in design pixels. The 64 px target shows 64 / 16 =
        // 4 of them, x 4096 to 4100, from the middle of the strip.
        canvas.translate(-4096, 0);
        art->draw(canvas, 1);
    }
    const uint32_t pixel = target->pixel(10, 10);
    // The strip is 4 design pixels high and so fills all 64 rows, which means that pixel (10, 10)
    // has to be painted.
    EXPECT_EQ(pixel >> 24, 0xFFu);
}

}  // namespace
