#pragma once

#include <cstdint>
#include <string>

#include "template/ParsedTemplate.h"
#include "text/FileOps.h"
#include "text/Outcome.h"

namespace kestrovan {

/** The template the window works on: its file, the one reading of it, and the file's stamp as it was last read.
 *  It says when the file must be read again, and reads it. */
class TemplateSession
{
public:
    // Who asks whether the file must be read again.
    enum class Look
    {
        Watch,     // the file changed on disk: a reading that failed is not tried again until the file changes
        BeforeCopy // a copy is about to be made: it is made of what is on disk now
    };

    // Reads the file. On failure nothing is loaded, and the outcome says why.
    Outcome Load(const std::string& path, const TemplateReadOptions& options);
    // Reads the loaded file again. On failure the template loaded before stays, and the outcome says why.
    Outcome Reload(const TemplateReadOptions& options);
    // Whether the file is to be read again: it changed since it was last read, a reading before a copy finds the
    // template older than the file, or a copy found the file other than the one loaded.
    bool MustRead(Look look) const;
    // A copy found the file other than the one loaded, whatever its size and time say: the next look reads it.
    void ReadAgain() { m_state = State::Stale; }
    // No template: a cancelled choice, RESET, or the step before another file.
    void Clear();

    bool Loaded() const { return m_template.Readable(); }
    // The file loaded or being loaded, or empty text.
    const std::string& Path() const { return m_path; }
    const ParsedTemplate& Template() const { return m_template; }
    // Counts every change of the loaded template (load, reload, clear), so that a view can tell when to redraw.
    std::uint64_t Revision() const { return m_revision; }

private:
    // How the template loaded stands to the file at m_stamp.
    enum class State
    {
        Current,    // it is what the file held when it was read
        ReadFailed, // reading the file failed, and was reported; the template loaded is older
        Stale       // a copy found the file other than the one loaded: every look reads it
    };
    // Reads m_path: the stamp taken first, so that a change while it is read shows at the next look.
    ParsedTemplate Read(const TemplateReadOptions& options);
    Outcome Failure(const ParsedTemplate& parsed) const;

    std::string m_path;
    ParsedTemplate m_template;
    FileStamp m_stamp; // the file as it was when it was last read, whether that worked or not
    State m_state = State::Current;
    std::uint64_t m_revision = 0;
};

} // namespace kestrovan
