// ScreenReader: the test program's line to screen_reader.py, the AT-SPI
// client it runs under. It asks the client what it has heard on the
// accessibility bus and what the game's windows say of themselves, while the
// event loop keeps running, so the game can answer the client's questions.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quarvelo::test {

// One event the client heard.
struct HeardEvent {
    int ms = 0;        // since the client started
    std::string type;  // "object:announcement", "object:text-changed:insert"
    std::string role;  // of the source: "label", "panel", "dialog"
    std::string name;  // of the source
    int detail1 = 0;
    int detail2 = 0;
    std::string data;  // the announcement's words, a new name, the text
};

// One accessible object of the program, as the client finds it.
struct AccessibleNode {
    int depth = 0;  // 0 for the application
    std::string role;
    std::string name;
    std::string description;
    std::vector<std::string> states;
    std::string text;                    // of an object with a text interface
    int index = 0;                       // among its parent's children
    std::vector<std::string> relations;  // "labelled-by=time"
    std::string table;                   // of a table: "10 rows, 1 columns"

    bool Has(const std::string& state) const;
};

class ScreenReader {
  public:
    // Whether the program runs under the client.
    static bool Present();

    // The events heard since the last call (or since the start).
    std::vector<HeardEvent> NewEvents();
    // Every event heard so far.
    const std::vector<HeardEvent>& Heard();
    // Waits until an event that `matches` has been heard since the last
    // WaitFor or Mark, and returns it; fails the test naming `what` when
    // none comes.
    HeardEvent WaitFor(const std::string& what,
                       const std::function<bool(const HeardEvent&)>& matches);
    // Marks where the next WaitFor starts looking: the events heard so far.
    int Mark();

    // The program's accessible objects, depth first.
    std::vector<AccessibleNode> Tree();
    // The object with the focus, the innermost (a table's focused cell, not
    // the table); an empty role when there is none.
    AccessibleNode Focus();

  private:
    std::vector<std::string> Ask(const std::string& request);

    std::vector<HeardEvent> m_heard;
    std::size_t m_reported = 0;
    int m_searchFrom = 0;
};

// Each announcement heard, one line each, for a failure's message.
std::string Transcript(const std::vector<HeardEvent>& events);

}  // namespace quarvelo::test
