#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QString>

class QLineEdit;

namespace kestrovan {

/** Two edits that share out a position typed or pasted into either of them, such as "[6120.5, 10250.25, 0]": its X
 *  goes to the first edit and its Y, in the second edit's convention, to the second. A paste is shared out at once,
 *  typing when the edit is left. */
class PositionFieldPair : public QObject
{
    Q_OBJECT

public:
    // The text the second edit takes for a script Y.
    using YText = std::function<std::string(float scriptY)>;

    // Lives as long as the first edit.
    PositionFieldPair(QLineEdit& xEdit, QLineEdit& yEdit, YText yText);

    // Shares out the position the edit holds; false, and nothing changed, when it holds none.
    bool ShareOut(QLineEdit& edit);

private:
    void OnTextEdited(QLineEdit& edit, const QString& before);

    QLineEdit& m_xEdit;
    QLineEdit& m_yEdit;
    YText m_yText;
    // Each edit's text before the present change, to tell a paste from a typed character.
    QString m_xBefore;
    QString m_yBefore;
};

} // namespace kestrovan
