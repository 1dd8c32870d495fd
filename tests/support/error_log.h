// ErrorCollector: a wx log target that collects logged errors instead of
// showing them, so a test can check what was reported; LogTo makes a target
// the active one for its own lifetime.
#pragma once

#include <vector>

#include <wx/log.h>

namespace quarvelo::test {

class ErrorCollector : public wxLog {
  public:
    std::vector<wxString> m_errors;

  protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override {
        if (level <= wxLOG_Error) {
            m_errors.push_back(msg);
        }
    }
};

// Makes `target` wx's log target until it goes, then restores the old one.
class LogTo {
  public:
    explicit LogTo(wxLog* target) : m_old(wxLog::SetActiveTarget(target)) {}
    ~LogTo() { wxLog::SetActiveTarget(m_old); }
    LogTo(const LogTo&) = delete;
    LogTo& operator=(const LogTo&) = delete;

  private:
    wxLog* m_old;
};

}  // namespace quarvelo::test
