// The test program's side of the screen reader's pipes.
#include "speech/screen_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "support/gui_test.h"

namespace quarvelo::test {

namespace {

// The pipes to the client, from QUARVELO_SCREEN_READER ("requests,answers").
struct Pipes {
    // Stays -1 when the environment variable is not set, which is what Present() tests for.
    int requests = -1;
    int answers = -1;
};

// The variable is read once, on the first call; every later call gets the same descriptors, even
// if the environment has changed since.
const Pipes& ClientPipes() {
    static const Pipes pipes = [] {
        Pipes found;
        if (const char* fds = std::getenv("QUARVELO_SCREEN_READER")) {
            std::istringstream in(fds);
            char comma = 0;
            in >> found.requests >> comma >> found.answers;
            // Read without blocking: the event loop runs while the answer comes.
            ::fcntl(found.answers, F_SETFL, ::fcntl(found.answers, F_GETFL) | O_NONBLOCK);
        }
        return found;
    }();
    return pipes;
}

// Splits a line at its tabs and undoes the escapes within a field: backslash-t becomes a tab,
// backslash-n a newline, and a backslash before another character yields that character, so a
// doubled one gives a single backslash. An empty line gives one empty field, not none.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            fields.emplace_back();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

// Text without a leading number gives 0 rather than an exception, so fields padded in as empty
// strings read as 0.
int Number(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

AccessibleNode ToNode(const std::string& line) {
    std::vector<std::string> fields = Fields(line);
    // Pads a short line with empty fields, so that the fixed indexes below stay in range.
    fields.resize(9);
    AccessibleNode node{Number(fields[0]), fields[1],         fields[2], fields[3], {},
                        fields[5],         Number(fields[6]), {},        fields[8]};
    std::istringstream states(fields[4]);
    // An empty field yields no pieces, so the list stays empty instead of holding one empty state.
    for (std::string state; std::getline(states, state, ',');) {
        node.states.push_back(state);
    }
    std::istringstream relations(fields[7]);
    for (std::string relation; std::getline(relations, relation, ',');) {
        node.relations.push_back(relation);
    }
    return node;
}

}  // namespace

bool AccessibleNode::Has(const std::string& state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

bool ScreenReader::Present() {
    return ClientPipes().requests >= 0;
}

std::vector<std::string> ScreenReader::Ask(const std::string& request) {
    const Pipes& pipes = ClientPipes();
    const std::string line = request + "\n";
    if (::write(pipes.requests, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ADD_FAILURE() << "the screen reader is gone";
        return {};
    }
    // The answer: a count, then as many lines. The client may ask the game
    // about its windows meanwhile, so the event loop runs while it comes.
    std::string received;
    // These outlive a single poll: an answer may arrive in pieces, and each poll carries on where
    // the last one stopped.
    std::vector<std::string> lines;
    long expected = -1;
    const bool answered = quarvelo::test::WaitFor("the screen reader's answer to " + request, [&] {
        char buffer[65536];
        // Ends when the pipe has nothing more for now, since the descriptor does not block; the
        // next poll reads on.
        for (ssize_t n; (n = ::read(pipes.answers, buffer, sizeof buffer)) > 0;) {
            received.append(buffer, n);
        }
        // Takes complete lines only, leaving an unfinished one in the buffer. For "2\na\nb\n" the
        // first line sets the expected count to 2, then "a" and "b" are collected.
        for (std::size_t end; (end = received.find('\n')) != std::string::npos;) {
            if (expected < 0) {
                expected = std::strtol(received.c_str(), nullptr, 10);
            } else {
                lines.push_back(received.substr(0, end));
            }
            received.erase(0, end + 1);
        }
        // The first test tells "no count yet" from a count of 0, which is a complete answer
        // without lines.
        return expected >= 0 && static_cast<long>(lines.size()) == expected;
    });
    return answered ? lines : std::vector<std::string>();
}

// Tells the client how many events are already held and appends what it answers. The returned
// reference is to the growing list itself, so an element's address may not survive a later call.
const std::vector<HeardEvent>& ScreenReader::Heard() {
    for (const std::string& line : Ask("events " + std::to_string(m_heard.size()))) {
        std::vector<std::string> fields = Fields(line);
        fields.resize(7);
        m_heard.push_back({Number(fields[0]), fields[1], fields[2], fields[3], Number(fields[4]),
                           Number(fields[5]), fields[6]});
    }
    return m_heard;
}

// Keeps a position of its own: events passed over by WaitFor or Mark still turn up here, and
// taking them here does not hide them from WaitFor.
std::vector<HeardEvent> ScreenReader::NewEvents() {
    Heard();
    std::vector<HeardEvent> news(m_heard.begin() + m_reported, m_heard.end());
    m_reported = m_heard.size();
    return news;
}

int ScreenReader::Mark() {
    m_searchFrom = static_cast<int>(Heard().size());
    return m_searchFrom;
}

HeardEvent ScreenReader::WaitFor(const std::string& what,
                                 const std::function<bool(const HeardEvent&)>& matches) {
    // Stays default-constructed, with an empty type, if nothing matches in time.
    HeardEvent found;
    // Qualified because the plain name would find this member function instead.
    const bool heard = quarvelo::test::WaitFor(
        [&] {
            const std::vector<HeardEvent>& heard = Heard();
            for (std::size_t i = m_searchFrom; i < heard.size(); ++i) {
                if (matches(heard[i])) {
                    found = heard[i];
                    // The next search starts just past the match. From position 5, a match at 8
                    // moves it to 9, so events 5 to 7 are no longer considered; waits must
                    // therefore follow the order in which events arrive.
                    m_searchFrom = static_cast<int>(i) + 1;
                    return true;
                }
            }
            return false;
        },
        kPatienceMs);
    if (!heard) {
        ADD_FAILURE() << "the screen reader never heard " << what << "; it heard since the mark:\n"
                      << Transcript(std::vector<HeardEvent>(m_heard.begin() + m_searchFrom,
                                                            m_heard.end()));
    }
    return found;
}

std::vector<AccessibleNode> ScreenReader::Tree() {
    std::vector<AccessibleNode> nodes;
    for (const std::string& line : Ask("tree")) {
        nodes.push_back(ToNode(line));
    }
    return nodes;
}

AccessibleNode ScreenReader::Focus() {
    const std::vector<std::string> lines = Ask("focus");
    return lines.empty() ? AccessibleNode() : ToNode(lines.front());
}

std::string Transcript(const std::vector<HeardEvent>& events) {
    std::string text;
    for (const HeardEvent& event : events) {
        // A prefix test, so it covers both insertions and deletions of text.
        if (event.type.rfind("object:text-changed", 0) == 0 ||
            event.type == "object:visible-data-changed" || event.type == "object:bounds-changed") {
            continue;  // the clock's ticks, mostly
        }
        text += event.type + " [" + event.role + " \"" + event.name + "\"] " + event.data + "\n";
    }
    return text;
}

}  // namespace quarvelo::test
