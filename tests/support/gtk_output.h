// What GTK and GLib print: a capture of the standard error, where they write
// their warnings and failed assertions, and the complaints found in it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace quarvelo::test {

// Collects what is written to the standard error while it lives.
class StderrCapture {
  public:
    StderrCapture() : m_file(std::tmpfile()) {
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(::fileno(m_file), 2);
    }
    ~StderrCapture() { Finish(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts the standard error back and returns what was written to it.
    std::string Finish() {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
            std::rewind(m_file);
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0) {
                m_text.append(buffer, n);
            }
            std::fclose(m_file);
        }
        return m_text;
    }

  private:
    std::FILE* m_file;
    int m_saved = -1;
    std::string m_text;
};

inline bool HasGtkComplaint(const std::string& output) {
    for (const char* mark : {"Gtk-", "GLib-", "Pango-", "CRITICAL", "WARNING"}) {
        if (output.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The different complaints in `output`, each from its level on, without the
// program's name, process id and time that GLib writes before it, so the same
// complaint from two windows compares equal: "Gtk-CRITICAL **:
// gtk_distribute_natural_allocation: assertion 'extra_space >= 0' failed".
inline std::set<std::string> GtkComplaints(const std::string& output) {
    // "(program:1234): Gtk-CRITICAL **: 12:34:56.789: message"
    static const std::regex kGLibLine(R"(^(?:\([^)]*\): )?(.*? \*\*: )(?:[0-9:.]+: )?(.*)$)");
    std::set<std::string> complaints;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!HasGtkComplaint(line)) {
            continue;
        }
        std::smatch parts;
        complaints.insert(std::regex_match(line, parts, kGLibLine) ? parts.str(1) + parts.str(2)
                                                                   : line);
    }
    return complaints;
}

// The complaints one per line, for a failure message.
inline std::string Listed(const std::set<std::string>& complaints) {
    std::string text;
    for (const std::string& complaint : complaints) {
        text += "\n  " + complaint;
    }
    return text;
}

}  // namespace quarvelo::test
