#pragma once
// The artwork's library: reads the JSON library files (symbols, timelines, labels, instance
// names, shapes, texts, sounds) and the SVG pictures they name, reports every problem with the
// file, the symbol, the frame and what is wrong, and makes instances of symbols.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/ClassRegistry.h"
#include "runtime/Clip.h"
#include "runtime/Context.h"
#include "runtime/Symbols.h"

namespace rt {

struct Problem {
    std::string file;
    std::string symbol;
    int frame = 0;  // 0 when the problem is not about one frame
    std::string message;
    std::string str() const;
};

class Library {
public:
    // What the loader accepts. Beyond a limit it reports the problem and leaves the thing out.
    static constexpr uint64_t kMaxFileBytes = uint64_t{16} << 20;   // a library file or a picture
    static constexpr uint64_t kMaxSoundBytes = uint64_t{64} << 20;  // a sound file
    static constexpr int kMaxNesting = 100;                         // arrays and objects in a library file
    static constexpr int kMaxFrames = 10000;                        // frames of one clip
    static constexpr int kMaxClipDepth = 64;                        // clips inside clips

    explicit Library(ClassRegistry& registry = ClassRegistry::global());
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads `library.json` of the folder and every library file it lists, then checks that
    // every symbol named anywhere exists. Returns true when no problem was found.
    bool loadFolder(const std::string& folder);
    // The same in steps, for a loading screen: `beginLoading` reads the index, and each
    // `loadNext` loads one library file with its pictures, until it returns false once everything
    // is loaded and checked.
    bool beginLoading(const std::string& folder);
    bool loadNext();
    // Progress of the loading in bytes of the library files.
    uint64_t bytesLoaded() const { return bytesLoaded_; }
    uint64_t bytesTotal() const { return bytesTotal_; }
    bool loaded() const { return loading_ && next_ >= pending_.size(); }
    // Loads one library file; `path` is relative to the assets folder.
    bool loadFile(const std::string& path);
    // Loads library text given directly (tests); `file` names it in messages.
    bool loadText(const std::string& text, const std::string& file);
    // Checks references between symbols: unknown symbols, a clip that contains itself.
    void resolve();
    // Reports every symbol whose class is not bound in the registry.
    void checkClasses();
    // What the code expects of the artwork: a symbol, a frame label of a clip, an instance name
    // on some frame of a clip. `checkExpectations` reports each one the artwork lacks.
    void expectSymbol(const std::string& symbolName);
    void expectLabel(const std::string& symbolName, const std::string& label);
    void expectInstance(const std::string& symbolName, const std::string& instanceName);
    void checkExpectations();
    // A problem found by the game's own checks of the artwork.
    void report(Problem p) { problems_.push_back(std::move(p)); }

    const std::vector<Problem>& problems() const { return problems_; }
    const Symbol* symbol(const std::string& name) const;
    const std::map<std::string, Symbol>& symbols() const { return symbols_; }
    // Sound asset names and their files (full paths).
    const std::map<std::string, std::string>& sounds() const { return sounds_; }
    // The library file that names a sound, for messages.
    std::string soundSource(const std::string& name) const {
        auto it = soundSources_.find(name);
        return it == soundSources_.end() ? std::string() : it->second;
    }
    std::string folder;
    // Put before each problem that the runtime finds only while the game runs (a picture that
    // cannot be read when first shown, a frame a clip lacks) on standard error: the program's own
    // name and a colon.
    std::string reportPrefix;
    // What the program hands to the clips this library makes (see Context): each class bound to
    // a symbol finds the objects of its own layer here, from its constructor on.
    Context context;
    // When set, pictures are only named as their symbols are read, and each SVG file is parsed
    // when the game first shows or measures one of its pictures (the game's start-up); a bad file
    // is then reported on standard error. When clear, every picture is read and checked at once.
    bool deferPictures = false;

    // A fresh instance of a symbol, built, with its first frame's script run; null (with a
    // problem reported) if the symbol is unknown.
    std::shared_ptr<DisplayObject> make(const std::string& symbolName);
    template <class T>
    std::shared_ptr<T> make(const std::string& symbolName) {
        return std::dynamic_pointer_cast<T>(make(symbolName));
    }

    // Used by clips as their playhead enters a span.
    std::shared_ptr<DisplayObject> instantiate(const Placement& p);
    void started(Clip& c, const Placement& p);

private:
    std::shared_ptr<DisplayObject> build(const Symbol& s);
    void readSections(const nlohmann::json& j, const std::string& file);
    void parseSymbol(const std::string& file, const std::string& name, const nlohmann::json& j);
    void parseClip(Symbol& s, const nlohmann::json& j);
    void parsePicture(Symbol& s, const nlohmann::json& j);
    void parseShape(Symbol& s, const nlohmann::json& j);
    void parseText(Symbol& s, const nlohmann::json& j);
    void problem(const Symbol& s, int frame, const std::string& message);

    struct Expectation {
        std::string symbol, label, instance;
    };
    std::vector<Expectation> expected_;
    std::vector<std::pair<std::string, uint64_t>> pending_;  // library files and their sizes
    size_t next_ = 0;
    bool loading_ = false;
    uint64_t bytesLoaded_ = 0, bytesTotal_ = 0;
    ClassRegistry& registry_;
    std::map<std::string, Symbol> symbols_;
    std::map<std::string, std::string> sounds_;
    std::map<std::string, std::string> soundSources_;
    std::vector<Problem> problems_;
    int depth_ = 0;
};

}  // namespace rt
