// ErrorCollector: a wx log target that collects logged errors instead of
// showing them, so a test can check what was reported. Install it with
// wxLog::SetActiveTarget and put the previous target back afterwards.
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

}  // namespace quarvelo::test
