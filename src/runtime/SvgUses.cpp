#include "runtime/SvgUses.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

namespace {

struct Element {
    std::string id, href;  // href without its leading '#'
    std::vector<size_t> children;
    int state = 0;  // 0 not counted yet, 1 being counted, 2 counted
    uint64_t drawn = 0;
};

bool nameChar(char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '/' && c != '>' && c != '='; }

// The attributes of one start tag, from just after its name to its '>'.
void readAttributes(std::string_view tag, Element& e) {
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && !nameChar(tag[i])) ++i;
        const size_t nameStart = i;
        while (i < tag.size() && nameChar(tag[i])) ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i++];
        const size_t valueStart = i;
        while (i < tag.size() && tag[i] != quote) ++i;
        const std::string_view value = tag.substr(valueStart, i - valueStart);
        ++i;
        if (name == "id") e.id = std::string(value);
        else if ((name == "href" || name == "xlink:href") && !value.empty() && value[0] == '#')
            e.href = std::string(value.substr(1));
    }
}

}  // namespace

SvgUses SvgUses::measure(std::string_view svg, uint64_t limit) {
    std::vector<Element> elements(1);  // 0: the document, holding the root element
    std::vector<size_t> open{0};
    for (size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at)) {
        const std::string_view rest = svg.substr(at);
        if (rest.starts_with("<!--")) {
            const size_t end = svg.find("-->", at + 4);
            at = end == std::string_view::npos ? svg.size() : end + 3;
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            const size_t end = svg.find("]]>", at + 9);
            at = end == std::string_view::npos ? svg.size() : end + 3;
            continue;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            // A declaration; a DOCTYPE's internal subset in brackets may hold '>' of its own.
            size_t i = at + 2, depth = 0;
            for (; i < svg.size(); ++i) {
                if (svg[i] == '[') ++depth;
                else if (svg[i] == ']' && depth > 0) --depth;
                else if (svg[i] == '>' && depth == 0) break;
            }
            at = i + 1;
            continue;
        }
        // A tag: its end is the first '>' outside quotes.
        size_t end = at + 1;
        for (char quote = 0; end < svg.size(); ++end) {
            if (quote) {
                if (svg[end] == quote) quote = 0;
            } else if (svg[end] == '"' || svg[end] == '\'') {
                quote = svg[end];
            } else if (svg[end] == '>') {
                break;
            }
        }
        const std::string_view tag = svg.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.empty()) continue;
        if (tag[0] == '/') {
            if (open.size() > 1) open.pop_back();
            continue;
        }
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && nameChar(tag[nameEnd])) ++nameEnd;
        Element e;
        readAttributes(tag.substr(nameEnd), e);
        const bool selfClosing = tag.back() == '/';
        elements.push_back(std::move(e));
        const size_t index = elements.size() - 1;
        elements[open.back()].children.push_back(index);
        if (!selfClosing) open.push_back(index);
    }

    std::unordered_map<std::string, size_t> byId;
    for (size_t i = 1; i < elements.size(); ++i)
        if (!elements[i].id.empty()) byId.emplace(elements[i].id, i);

    // Counted depth first without recursion (the nesting is the file's, and may be deep), each
    // element once: an element reached again through another use adds its known count.
    SvgUses result;
    const uint64_t cap = limit + 1;
    auto add = [cap](uint64_t a, uint64_t b) { return a + b >= cap || a + b < a ? cap : a + b; };
    struct Step {
        size_t element;
        size_t next = 0;  // children visited so far; then the use's target
        bool targetDone = false;
    };
    std::vector<Step> stack{{0}};
    elements[0].state = 1;
    elements[0].drawn = 0;
    while (!stack.empty()) {
        Step& step = stack.back();
        Element& e = elements[step.element];
        size_t child = SIZE_MAX;
        if (step.next < e.children.size()) {
            child = e.children[step.next++];
        } else if (!step.targetDone) {
            step.targetDone = true;
            if (!e.href.empty()) {
                auto it = byId.find(e.href);
                if (it != byId.end()) child = it->second;
            }
        }
        if (child == SIZE_MAX) {
            if (step.targetDone) {
                e.state = 2;
                if (step.element != 0) e.drawn = add(e.drawn, 1);
                const size_t done = step.element;
                stack.pop_back();
                if (!stack.empty()) {
                    Element& parent = elements[stack.back().element];
                    parent.drawn = add(parent.drawn, elements[done].drawn);
                }
            }
            continue;
        }
        Element& c = elements[child];
        if (c.state == 1) {
            result.ring = true;
            continue;
        }
        if (c.state == 2) {
            e.drawn = add(e.drawn, c.drawn);
            continue;
        }
        c.state = 1;
        c.drawn = 0;
        stack.push_back({child});
    }
    result.drawn = elements[0].drawn;
    return result;
}

}  // namespace rt
