/*
 * Reads the template file into memory and decides when that reading is out of date. Read records
 * the file's stamp before parsing; MustRead later compares that stamp with the disk, unless
 * m_state already settles the answer. Load starts from an empty session, while Reload replaces the
 * template only after a good reading.
 */
#include "workspace/TemplateSession.h"

#include <utility>

#include "report/Reasons.h"

namespace kestrovan {

ParsedTemplate TemplateSession::Read(const TemplateReadOptions& options)
{
    m_stamp = ReadFileStamp(m_path);
    return ParsedTemplate::Read(m_path, ParsedTemplate::Keep::Positions, options);
}

Outcome TemplateSession::Failure(const ParsedTemplate& parsed) const
{
    Outcome outcome;
    outcome.lines = TemplateReadFailure(parsed, m_path);
    return outcome;
}

Outcome TemplateSession::Load(const std::string& path, const TemplateReadOptions& options)
{
    // Clear empties m_path, so path must not be a reference to this session's own Path().
    Clear();
    m_path = path;
    ParsedTemplate parsed = Read(options);
    if (!parsed.Readable()) {
        // The failure lines name m_path, so they are made before it is cleared.
        Outcome failed = Failure(parsed);
        // Nothing was loaded: ready for another file.
        m_path.clear();
        return failed;
    }
    m_template = std::move(parsed);
    m_state = State::Current;
    ++m_revision;
    return Outcome::Done();
}

Outcome TemplateSession::Reload(const TemplateReadOptions& options)
{
    ParsedTemplate parsed = Read(options);
    if (!parsed.Readable()) {
        // The older template and the revision stay, so views see no change.
        m_state = State::ReadFailed;
        return Failure(parsed);
    }
    m_template = std::move(parsed);
    m_state = State::Current;
    ++m_revision;
    return Outcome::Done();
}

bool TemplateSession::MustRead(Look look) const
{
    if (!Loaded()) {
        return false;
    }
    switch (m_state) {
    case State::Current:
        break;
    case State::ReadFailed:
        // Reported once: the watch waits for the next change, a copy tries again.
        if (look == Look::BeforeCopy) {
            return true;
        }
        break;
    case State::Stale:
        return true;
    }
    return !(ReadFileStamp(m_path) == m_stamp);
}

void TemplateSession::Clear()
{
    m_path.clear();
    m_template = ParsedTemplate();
    m_stamp = FileStamp();
    m_state = State::Current;
    ++m_revision;
}

} // namespace kestrovan
