/*
 * Builds the account a user gets of a template: how much of it moves, and what a copy leaves as
 * written and why. Add runs once per line in file order, counting what is certain and storing the
 * rest as entries, with neighbouring record elements packed into runs. Finish then settles those
 * entries with the variable, name and record tables, fills in the counters and the caller's
 * decisions, and drops the working storage. The functions after it only read the finished report
 * and turn its counters, line lists and kept entries into text, so they give full answers only
 * after Finish.
 */
#include "template/TemplateReport.h"

#include <algorithm>
#include <cmath>

#include "template/CoordinateText.h"
#include "text/StatusTexts.h"

namespace kestrovan {

namespace {

// How far from the base an array that looks like a position is still worth a warning.
constexpr float kNearTheBase = 500.0f;
// When nothing moves there is no base to be near: an array looks like a position when both of its numbers lie at
// least this far from 0, which offsets, sizes and directions seldom do.
constexpr float kFarFromZero = 100.0f;
// Stands in for a command's name on entries made from a record, whose elements have none of their
// own; Finish turns it into a number through NameNumber.
constexpr char kRecordName[] = "table record";
// The bytes of a command's name that are kept: more than any command's name has.
constexpr std::size_t kNameKept = 24;

// "PREFIX K PHRASE, on lines L1, L2." with the phrase and "line" in the singular for one.
std::string CountLine(const char* prefix, std::uint64_t count, const char* one, const char* many, const LineList& lines)
{
    return std::string(prefix) + std::to_string(count) + (count == 1 ? one : many) +
           (lines.Single() ? ", on line " : ", on lines ") + lines.Text() + ".";
}

// There is no default label, so a compiler that checks switches over enums can point out a new
// reason that has no text. None gives an empty string.
const char* ReasonText(LineStay::Reason reason)
{
    switch (reason) {
    case LineStay::Reason::NoArray:
        return "no array after the command";
    case LineStay::Reason::NotClosed:
        return "the array does not close on the line";
    case LineStay::Reason::NotPlainNumber:
        return "X or Y is not a plain number";
    case LineStay::Reason::NoPosition:
        return "no position in the array";
    case LineStay::Reason::NotPlainHeading:
        return "heading is not a plain number";
    case LineStay::Reason::HeightHoldsPosition:
        return "height holds another position";
    case LineStay::Reason::RadiansHeading:
        return "heading is in radians";
    case LineStay::Reason::MissingElement:
        return "no element";
    case LineStay::Reason::None:
        break;
    }
    return "";
}

} // namespace

void LineList::Add(std::size_t lineNumber)
{
    if (m_count > 0 && m_lines[m_count - 1] == lineNumber) {
        return;
    }
    // Ten lines are shown, and an eleventh is stored only as the sign that there are more. With
    // m_count at 10 the line goes into index 10, the last slot, and m_count becomes 11; after that
    // nothing is written, so the array cannot overflow.
    if (m_count <= kShown) {
        m_lines[m_count++] = lineNumber;
    }
}

std::string LineList::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < m_count && i < kShown; ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += std::to_string(m_lines[i]);
    }
    if (m_count > kShown) {
        text += ", and more";
    }
    return text;
}

// Spans that depend on nothing later are counted at once; a conditional span is left out here, and
// Finish raises the same counters for what it decides to move. Each stay becomes an entry of its
// own or lengthens the open run.
void TemplateReport::Add(const LineScan& scan, std::size_t lineNumber)
{
    for (const LineSpan& span : scan.spans) {
        if (!span.Conditional()) {
            positions += span.kind == LineSpan::Kind::Position ? 1 : 0;
            seaLevelHeights += span.kind == LineSpan::Kind::Height ? 1 : 0;
        }
    }
    // Leaving early may keep a run of an earlier line open. That does no harm, because JoinsRun
    // compares line numbers before it adds anything.
    if (scan.stays.empty()) {
        return;
    }
    // The words are kept only for lines where a position command stays, and once for all of them.
    const std::uint64_t wordsBase = m_words.size();
    // Finish looks up words only for PositionCommand entries, so a line with such a stay must have
    // unmovedPositions above 0; otherwise its word range would point at words that were never
    // stored.
    if (scan.unmovedPositions > 0) {
        m_words.insert(m_words.end(), scan.words.begin(), scan.words.end());
    }
    for (const LineStay& stay : scan.stays) {
        const bool record = stay.what == LineStay::What::RecordElement || stay.what == LineStay::What::Record;
        if (record && JoinsRun(stay, lineNumber)) {
            continue;
        }
        Entry entry;
        entry.line = lineNumber;
        entry.what = stay.what;
        entry.reason = stay.reason;
        entry.x = stay.x;
        entry.y = stay.y;
        entry.variable = stay.variable;
        entry.atZero = stay.atZero;
        // The scan counts words from the start of its line, the report from the start of the file.
        // With 40 words already kept, a stay whose words are 2 to 5 gets wordsBegin 42 and
        // wordCount 3.
        entry.wordsBegin = wordsBase + stay.wordsBegin;
        entry.wordCount = stay.wordsEnd - stay.wordsBegin;
        entry.decision = stay.decision;
        entry.table = stay.table;
        entry.element = stay.element;
        entry.holds = stay.holds;
        entry.role = stay.role;
        entry.followsObject = stay.followsObject;
        // Number 0 is the empty name that m_entryNames starts with, so the first real name gets 1
        // and an entry without a name can still be looked up.
        entry.name = stay.name.empty() ? 0 : NameNumber(stay.name);
        // Only the last entry may grow. Any new entry therefore ends the open run, which also
        // keeps the elements of one run next to each other in m_elements.
        m_openRun = nullptr;
        // For a run the two word fields are used differently: wordsBegin is the index of its first
        // element in m_elements and wordCount the number of its elements, which JoinsRun raises.
        if (stay.what == LineStay::What::RecordElement) {
            entry.wordsBegin = m_elements.Size();
            entry.wordCount = 1;
            m_elements.PushBack({stay.x, stay.y, stay.holds, stay.atZero, stay.third, Outcome::Open});
        }
        Entry& added = m_found.PushBack(entry);
        // An element without a decision number stays a run of one, because the numbers of a run
        // are worked out by counting on from its first.
        if (added.what == LineStay::What::RecordElement && added.decision != LineSpan::kNoDecision) {
            m_openRun = &added; // the blocks never move
        }
    }
}

// A stay joins only when it carries straight on from the run: same line, same table and the next
// index. A run that starts at element 2 and holds 3 covers 2, 3 and 4, so it takes only index 5.
// For a record's end, element is the record's length, so the same test asks that the record stop
// right after the run's last element.
bool TemplateReport::JoinsRun(const LineStay& stay, std::uint64_t lineNumber)
{
    Entry* const run = m_openRun;
    if (run == nullptr || run->line != lineNumber || run->table != stay.table ||
        stay.element != run->element + run->wordCount) {
        return false;
    }
    // The end of a record needs no entry: the flag is enough for Finish to build one from the
    // run's table and length.
    if (stay.what == LineStay::What::Record) {
        run->closesRecord = true;
        m_openRun = nullptr;
        return true;
    }
    // Decision numbers must rise in step with the elements, as only the first is stored and the
    // k-th is found by adding k. A gap starts a new run.
    if (stay.decision != run->decision + run->wordCount) {
        return false;
    }
    m_elements.PushBack({stay.x, stay.y, stay.holds, stay.atZero, stay.third, Outcome::Open});
    ++run->wordCount;
    return true;
}

std::uint32_t TemplateReport::NameNumber(std::string_view name)
{
    // The cut comes before the lookup, so names that agree in their first 24 bytes share one
    // number and one text.
    std::string text(name.substr(0, kNameKept));
    const auto found = m_entryNameNumbers.find(text);
    if (found != m_entryNameNumbers.end()) {
        return found->second;
    }
    // The number is the name's index in m_entryNames, so the list and the map must grow together.
    // The list takes a copy first, since the text is then moved into the map.
    const auto number = static_cast<std::uint32_t>(m_entryNames.size());
    m_entryNames.push_back(text);
    m_entryNameNumbers.emplace(std::move(text), number);
    return number;
}

// Works in two passes over the entries. The first settles what the tables can answer and completes
// the count and the box of moved positions; the second weighs the arrays still open against that
// box, counts the outcomes and keeps what has something to tell. It is meant to run once, after
// the last Add: the working lists are emptied at the end, so a second call would clear m_entries
// and find nothing to refill it with.
void TemplateReport::Finish(const VariableTable& variables, const NameTable& sharedNames, const RecordTables& tables,
                            const LookAlikeChoice& choice, MapBounds& box, std::vector<Decision>& decisions)
{
    nameCount = sharedNames.Names().size();
    names.assign(sharedNames.Names().begin(),
                 sharedNames.Names().begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(nameCount, 11)));
    // Which of the kept words name a position variable that moves, counted up to each word, so that each
    // command's words are asked in one step however many there are.
    std::vector<std::uint64_t> moving(m_words.size() + 1, 0);
    // moving[i] is the number of moving words before word i. If only the second of three words
    // moves, it holds 0, 0, 1, 1; a command whose only word is the second compares moving[2] with
    // moving[1], 1 against 0, and is taken to move. A command without words compares a number with
    // itself and counts as unmoved.
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        moving[i + 1] = moving[i] + (variables.MovesWithTheBase(m_words[i]) ? 1 : 0);
    }
    const auto decide = [&decisions](const Entry& entry, Decision decision) {
        if (entry.decision < decisions.size()) {
            decisions[entry.decision] = decision;
        }
    };
    // Set before the passes because DecideRecord and ElementEntry hand this number to the entries
    // they change or build.
    m_recordName = NameNumber(kRecordName);
    m_found.ForEach([&](Entry& entry) {
        switch (entry.what) {
        case LineStay::What::PositionCommand:
            entry.outcome = moving[entry.wordsBegin + entry.wordCount] > moving[entry.wordsBegin]
                                ? Outcome::Gone
                                : Outcome::UnmovedPosition;
            break;
        case LineStay::What::HeadingCommand:
            entry.outcome = Outcome::UnturnedHeading;
            break;
        case LineStay::What::Placeholder:
            entry.outcome = Outcome::Placeholder;
            break;
        case LineStay::What::Assignment:
            // An assigned array counts as a position only if its variable is used as one somewhere
            // in the file, which is why this waits for the end. Otherwise the entry stays Open and
            // the second pass weighs it by its numbers.
            if (!variables.UsedAsPosition(entry.variable)) {
                break; // an array like any other
            }
            if (entry.atZero) {
                entry.outcome = Outcome::Placeholder;
            } else {
                entry.outcome = Outcome::Gone;
                ++positions;
                box.Add(entry.x, entry.y);
            }
            break;
        case LineStay::What::Height:
            entry.outcome = Outcome::HeightAsWritten;
            break;
        case LineStay::What::LoopCommand: {
            // A command that takes its position or heading from the records of a loop's table: the records tell.
            const bool heading = entry.reason == LineStay::Reason::NotPlainHeading;
            const auto role = static_cast<ElementRole>(entry.role);
            // Radians are told here, at the command. DecideElement and DecideRecord pass over this
            // role in silence, or a table of 200 records would repeat one reason 200 times.
            if (role == ElementRole::RadiansHeading) {
                entry.outcome = Outcome::UnturnedHeading;
                entry.reason = LineStay::Reason::RadiansHeading;
            } else if (tables.WrittenTableOf(entry.table) != RecordTables::kNone) {
                entry.outcome = Outcome::Gone;
            } else {
                entry.outcome = heading ? Outcome::UnturnedHeading : Outcome::UnmovedPosition;
            }
            break;
        }
        case LineStay::What::RecordElement:
            // The outcomes go into the elements, not into the run's entry, since one run can hold
            // a position that moves beside a heading that does not turn.
            for (std::uint32_t k = 0; k < entry.wordCount; ++k) {
                Element& element = m_elements[entry.wordsBegin + k];
                element.outcome = DecideElement(tables, entry, k, element, box, decisions);
            }
            break;
        case LineStay::What::Record:
            DecideRecord(tables, entry);
            break;
        case LineStay::What::Array:
            break;
        }
    });
    // Arrays are weighed against the box of every moved position; when nothing moves, by how far they lie from
    // 0. Those that move as the user asked join the box afterwards, so that they do not decide for each other.
    const bool nothingMoves = positions == 0;
    std::uint32_t lookAlike = 0;
    std::size_t kept = 0;
    std::vector<std::pair<float, float>> moved;
    m_entries.clear();
    // Settles one entry for good and counts it. Calls must follow file order: the line lists drop
    // only neighbouring duplicates, and look-alikes are numbered as they come.
    const auto settle = [&](Entry& entry) {
        if (entry.outcome == Outcome::Open) {
            // With nothing moving, (150, -2300) looks like a position, as both numbers are at
            // least 100 from 0, while (150, 20) does not.
            const bool looks = nothingMoves ? std::fabs(entry.x) >= kFarFromZero && std::fabs(entry.y) >= kFarFromZero
                                            : box.Near(entry.x, entry.y, kNearTheBase);
            entry.outcome = looks ? Outcome::LookAlike : Outcome::Gone;
            if (looks) {
                // choice.kept must be in ascending order, as this index only goes forward. With
                // kept holding 1 and 3 and moving asked for, look-alikes 0 and 2 move while 1 and
                // 3 stay.
                while (kept < choice.kept.size() && choice.kept[kept] < lookAlike) {
                    ++kept;
                }
                const bool keep = kept < choice.kept.size() && choice.kept[kept] == lookAlike;
                // A look-alike without a decision number has no slot in which to say that it
                // moves, so it stays a plain look-alike whatever the user chose. It still takes a
                // number in the count.
                if (choice.move && !keep && entry.decision != LineSpan::kNoDecision) {
                    entry.outcome = Outcome::MovedLookAlike;
                    decide(entry, Decision::Position);
                    moved.emplace_back(entry.x, entry.y);
                }
                ++lookAlike;
            }
        }
        // This has to come before the counting below: a position that follows an object gets a
        // detail line but enters neither unmovedPositions nor stuck.
        if (entry.outcome == Outcome::UnmovedPosition && entry.followsObject) {
            entry.outcome = Outcome::FollowsObject; // right as it stands wherever the copy goes
        }
        switch (entry.outcome) {
        case Outcome::UnmovedPosition:
            // An unmoved position counts twice on purpose: once for the warning on loading, and
            // once in stuck, which joins positions and headings for a turned copy.
            ++unmovedPositions;
            unmovedLines.Add(entry.line);
            ++stuck;
            stuckLines.Add(entry.line);
            break;
        case Outcome::UnturnedHeading:
            ++stuck;
            stuckLines.Add(entry.line);
            break;
        case Outcome::Placeholder:
            ++placeholders;
            placeholderLines.Add(entry.line);
            break;
        case Outcome::LookAlike:
            ++lookAlikes;
            lookAlikeLines.Add(entry.line);
            break;
        case Outcome::MovedLookAlike:
            ++movedLookAlikes;
            break;
        // HeightAsWritten and FollowsObject have no counter, but they are kept below for the
        // detail lines.
        default:
            break;
        }
        if (entry.outcome != Outcome::Gone) {
            m_entries.push_back(entry);
        }
    };
    m_found.ForEach([&](Entry& entry) {
        if (entry.what != LineStay::What::RecordElement) {
            settle(entry);
            return;
        }
        // A run: its elements one by one, as entries of their own, then its record's end.
        for (std::uint32_t k = 0; k < entry.wordCount; ++k) {
            if (m_elements[entry.wordsBegin + k].outcome != Outcome::Gone) {
                Entry element = ElementEntry(entry, k);
                settle(element);
            }
        }
        if (entry.closesRecord) {
            // The record's end was folded into the run, so its entry is made again here. A run
            // that starts at 0 with 3 elements gives element 3, the record's length, which
            // DecideRecord expects.
            Entry record;
            record.line = entry.line;
            record.what = LineStay::What::Record;
            record.table = entry.table;
            record.element = entry.element + entry.wordCount;
            DecideRecord(tables, record);
            settle(record);
        }
    });
    for (const auto& position : moved) {
        ++positions;
        box.Add(position.first, position.second);
    }
    // m_openRun points into the blocks of m_found and must not outlive them. Assigning a new
    // vector to m_words gives its memory back, which clear would not do.
    m_found.Clear();
    m_openRun = nullptr;
    m_elements.Clear();
    m_words = std::vector<std::uint32_t>();
}

// Unpacks one element after DecideElement has set its outcome. Index and decision are the run's
// first ones plus k; a missing decision number stays missing instead of being counted on from.
TemplateReport::Entry TemplateReport::ElementEntry(const Entry& run, std::uint32_t k) const
{
    const Element& element = m_elements[run.wordsBegin + k];
    Entry entry;
    entry.line = run.line;
    entry.what = LineStay::What::RecordElement;
    entry.table = run.table;
    entry.element = run.element + k;
    entry.decision = run.decision == LineSpan::kNoDecision ? LineSpan::kNoDecision : run.decision + k;
    entry.x = element.x;
    entry.y = element.y;
    entry.holds = element.holds;
    entry.atZero = element.atZero;
    entry.outcome = element.outcome;
    // An element that stays because of what its role asked of it is told as the record's.
    if (entry.outcome == Outcome::UnmovedPosition || entry.outcome == Outcome::UnturnedHeading) {
        entry.name = m_recordName;
        entry.reason = entry.outcome == Outcome::UnmovedPosition ? LineStay::Reason::NotPlainNumber
                                                                 : LineStay::Reason::NotPlainHeading;
    }
    return entry;
}

// Checks what the element holds against what its role needs. Only a match writes a decision, and
// only a position that moves raises the counter and joins the box; an element left alone leaves
// its slot in decisions untouched.
TemplateReport::Outcome TemplateReport::DecideElement(const RecordTables& tables, const Entry& run, std::uint32_t k,
                                                      const Element& element, MapBounds& box,
                                                      std::vector<Decision>& decisions)
{
    const std::uint32_t decision = run.decision == LineSpan::kNoDecision ? LineSpan::kNoDecision : run.decision + k;
    const auto decide = [&decisions, decision](Decision what) {
        if (decision < decisions.size()) {
            decisions[decision] = what;
        }
    };
    const ElementRole role = tables.RoleOf(run.table, run.element + k);
    const bool numbers = element.holds == LineStay::Holds::Numbers;
    switch (role) {
    case ElementRole::None:
        // No loop says what it is: an array like any other, if anything.
        return numbers && decision != LineSpan::kNoDecision ? Outcome::Open : Outcome::Gone;
    case ElementRole::Position:
    case ElementRole::SeaLevelPosition: {
        if (!numbers) {
            return Outcome::UnmovedPosition;
        }
        // A position at 0 , 0 is left out of the box as well, since it would stretch the box to
        // the map's origin and make arrays near it look like positions.
        if (element.atZero) {
            return Outcome::Placeholder;
        }
        ++positions;
        box.Add(element.x, element.y);
        const bool seaLevel = role == ElementRole::SeaLevelPosition;
        seaLevelHeights += seaLevel && element.third ? 1 : 0;
        decide(seaLevel ? Decision::SeaLevelPosition : Decision::Position);
        return Outcome::Gone;
    }
    case ElementRole::Heading:
    case ElementRole::Vector:
    case ElementRole::VectorPair: {
        // Each role accepts one shape: a heading a single number, a vector an array of numbers, a
        // vector pair a pair. Any other shape is told as an unturned heading, for vectors too,
        // because a turn is what they miss. A vector and a pair both get Decision::Vector.
        const LineStay::Holds holds = role == ElementRole::Heading  ? LineStay::Holds::Number
                                      : role == ElementRole::Vector ? LineStay::Holds::Numbers
                                                                    : LineStay::Holds::Pair;
        if (element.holds != holds) {
            return Outcome::UnturnedHeading;
        }
        decide(role == ElementRole::Heading ? Decision::Heading : Decision::Vector);
        return Outcome::Gone;
    }
    case ElementRole::RadiansHeading:
        return Outcome::Gone; // its command says so, once
    }
    return Outcome::Gone;
}

// On entry record.element is the record's length; if something is missing it becomes the index of
// the missing element, which Reason prints. A record of 3 elements whose loop reads index 3 meets
// 3 >= 3 and ends as "no element 3". Only the first missing one in the order of RolesOf is told.
void TemplateReport::DecideRecord(const RecordTables& tables, Entry& record) const
{
    // A record too short for an element a loop reads.
    record.outcome = Outcome::Gone;
    for (const auto& role : tables.RolesOf(record.table)) {
        if (role.first >= record.element && role.second != ElementRole::RadiansHeading) {
            const bool position = role.second == ElementRole::Position || role.second == ElementRole::SeaLevelPosition;
            record.outcome = position ? Outcome::UnmovedPosition : Outcome::UnturnedHeading;
            record.reason = LineStay::Reason::MissingElement;
            record.name = m_recordName;
            record.element = role.first;
            return;
        }
    }
}

// Takes in moved and unmoved look-alikes in the order in which Finish numbered them, so an index
// into this list is the number that LookAlikeChoice::kept uses.
std::vector<LookAlikeLine> TemplateReport::LookAlikeLines() const
{
    std::vector<LookAlikeLine> lines;
    for (const Entry& entry : m_entries) {
        if (entry.outcome == Outcome::LookAlike || entry.outcome == Outcome::MovedLookAlike) {
            lines.push_back({entry.line, entry.outcome == Outcome::MovedLookAlike});
        }
    }
    return lines;
}

std::vector<MapPoint> TemplateReport::LookAlikePositions() const
{
    std::vector<MapPoint> points;
    for (const Entry& entry : m_entries) {
        // Look-alikes that move are left out here, unlike in LookAlikeLines.
        if (entry.outcome == Outcome::LookAlike) {
            points.push_back({entry.x, entry.y});
        }
    }
    return points;
}

std::string TemplateReport::Reason(const Entry& entry)
{
    if (entry.reason == LineStay::Reason::MissingElement) {
        return std::string(ReasonText(entry.reason)) + " " + std::to_string(entry.element);
    }
    return ReasonText(entry.reason);
}

// Each kept entry gives at most one line. Unturned headings are skipped unless asked for, since
// they matter only when a copy is turned. Entry names are read by number, so the list of names has
// to live on after Finish.
std::vector<std::string> TemplateReport::DetailLines(bool withHeadings) const
{
    std::vector<std::string> lines;
    for (const Entry& entry : m_entries) {
        const std::string head = "line " + std::to_string(entry.line) + ": ";
        switch (entry.outcome) {
        case Outcome::UnmovedPosition:
        case Outcome::HeightAsWritten:
            lines.push_back(head + m_entryNames[entry.name] + ": " + Reason(entry));
            break;
        case Outcome::FollowsObject:
            lines.push_back(head + m_entryNames[entry.name] + ": follows an object's position");
            break;
        case Outcome::UnturnedHeading:
            if (withHeadings) {
                lines.push_back(head + m_entryNames[entry.name] + ": " + Reason(entry));
            }
            break;
        case Outcome::Placeholder:
            lines.push_back(head + "placeholder: placeholder at 0 , 0");
            break;
        case Outcome::LookAlike:
        case Outcome::MovedLookAlike:
            lines.push_back(head + "array: looks like a position");
            break;
        default:
            break;
        }
    }
    return lines;
}

namespace {

ReportLine Info(std::string text)
{
    return {ReportLine::Kind::Info, std::move(text)};
}

ReportLine Note(std::string text)
{
    return {ReportLine::Kind::Note, std::move(text)};
}

ReportLine Warning(std::string text)
{
    return {ReportLine::Kind::Warning, std::move(text)};
}

} // namespace

// The line with the count and the centre always comes first; the others appear only when their
// counter is above 0. Moved look-alikes are part of positions too: 12 other positions and 2 of
// these give 14 in the first line and 2 in the note.
ReportLines LoadReportLines(const TemplateReport& report, float centerX, float centerY)
{
    ReportLines lines;
    lines.push_back(Info(status::kPositionsPrefix + std::to_string(report.positions) + status::kCenterPart +
                         FormatCoordinatePair(centerX, centerY)));
    if (report.unmovedPositions > 0) {
        lines.push_back(Warning(CountLine(status::kWarningPrefix, report.unmovedPositions, status::kPositionWillNotMove,
                                          status::kPositionsWillNotMove, report.unmovedLines)));
    }
    if (report.lookAlikes > 0) {
        lines.push_back(Warning(CountLine(status::kWarningPrefix, report.lookAlikes, status::kArrayLooksLikeAPosition,
                                          status::kArraysLookLikePositions, report.lookAlikeLines)));
    }
    if (report.movedLookAlikes > 0) {
        lines.push_back(Note(std::string(status::kNotePrefix) + std::to_string(report.movedLookAlikes) +
                             (report.movedLookAlikes == 1 ? " array that looks like a position will move too."
                                                          : " arrays that look like positions will move too.")));
    }
    if (report.placeholders > 0) {
        lines.push_back(Note(CountLine(status::kNotePrefix, report.placeholders, status::kPlaceholderStays,
                                       status::kPlaceholdersStay, report.placeholderLines)));
    }
    if (report.positions == 0) {
        lines.push_back(Warning(status::kNoPositionFound));
    }
    return lines;
}

namespace {

// "A, B, C", the first ten of them, then ", and more".
std::string NameList(const std::vector<std::string>& names, std::size_t count)
{
    // The list and the count are separate because the caller may hold only the first names: with
    // 30 names in all, eleven are passed, ten are written, and the count of 30 brings the ", and
    // more".
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < 10; ++i) {
        list += (i > 0 ? ", " : "") + names[i];
    }
    return list + (count > 10 ? ", and more" : "");
}

} // namespace

ReportLines HeightAndNameReportLines(const TemplateReport& report, HeightMode heights, bool uniqueNames,
                                     const std::vector<std::string>& keptNames)
{
    ReportLines lines;
    if (report.seaLevelHeights > 0) {
        const char* what = heights == HeightMode::Ground  ? "follow the ground"
                           : heights == HeightMode::Shape ? "keep the base's shape"
                                                          : "stay as written";
        lines.push_back(Info(
            std::string("Heights: ") + std::to_string(report.seaLevelHeights) +
            (report.seaLevelHeights == 1 ? " sea-level position will " : " sea-level positions will ") + what + "."));
    }
    if (report.nameCount == 0) {
        return lines;
    }
    // Without unique names nothing is renamed, so one warning covers them all and keptNames is not
    // looked at.
    if (!uniqueNames) {
        lines.push_back(Warning(std::string(status::kWarningPrefix) + std::to_string(report.nameCount) +
                                (report.nameCount == 1 ? " name will" : " names will") +
                                " be the same in every copy: " + NameList(report.names, report.nameCount) + "."));
        return lines;
    }
    // The count to take away is capped at nameCount, because an unsigned subtraction would wrap to
    // a huge number if more names were kept than found. 5 names with 2 kept leave 3.
    const std::uint64_t renamed = report.nameCount - std::min<std::uint64_t>(report.nameCount, keptNames.size());
    lines.push_back(Info("Names: " + std::to_string(renamed) + (renamed == 1 ? " name will" : " names will") +
                         " end in the copy's number."));
    if (!keptNames.empty()) {
        lines.push_back(Warning(std::string(status::kWarningPrefix) + std::to_string(keptNames.size()) +
                                (keptNames.size() == 1 ? " name is kept and will" : " names are kept and will") +
                                " be the same in every copy: " + NameList(keptNames, keptNames.size()) + "."));
    }
    return lines;
}

// Knows the lines by their wording alone, so the texts in HeightAndNameReportLines and the ones
// here must change together. A search with rfind at position 0 tests only the start of the line.
bool IsNameReportLine(std::string_view line)
{
    constexpr std::string_view kShared = " be the same in every copy: ";
    return line.rfind("Names: ", 0) == 0 ||
           (line.rfind(status::kWarningPrefix, 0) == 0 && line.find(kShared) != std::string_view::npos &&
            line.find(" name") != std::string_view::npos);
}

std::vector<std::string> NameDetailLines(const NameTable& names, bool uniqueNames, const std::vector<bool>& kept)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < names.Names().size(); ++i) {
        const bool keeps = i < kept.size() && kept[i];
        const std::uint64_t line = i < names.Lines().size() ? names.Lines()[i] : 0;
        lines.push_back("line " + std::to_string(line) + ": name " + names.Names()[i] + ": " +
                        (!uniqueNames ? "the same in every copy"
                         : keeps      ? "kept"
                                      : "ends in the copy's number"));
    }
    return lines;
}

ReportLines RotationReportLines(const TemplateReport& report)
{
    ReportLines lines;
    if (report.positions == 0) {
        // A template of offsets is placed by whatever script places it: turning its headings alone would spin
        // every object on its spot.
        lines.push_back(Warning(status::kNothingIsTurned));
        return lines;
    }
    // stuck holds unmoved positions as well as unturned headings, so this one warning covers both.
    if (report.stuck > 0) {
        lines.push_back(Warning(CountLine(status::kWarningPrefix, report.stuck, status::kPositionOrHeadingWillNotMove,
                                          status::kPositionsOrHeadingsWillNotMove, report.stuckLines)));
    }
    return lines;
}

} // namespace kestrovan
