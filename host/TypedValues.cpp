/*
 * Parses the text of a --set by the kind of control it names: a list item, a switch, a real number
 * or a whole number. Each failure is a HostError prefixed with the name, built by Refuse. Refuse
 * never returns, so the parsers need no value after it.
 */
#include "host/TypedValues.h"

#include <cmath>

#include "host/HostError.h"

namespace typed {
namespace {

[[noreturn]] void Refuse(const QString& name, const QString& why) {
    throw HostError(QString("%1: %2").arg(name, why));
}

// "Grid slice -  move and resize" and " grid SLICE - move and resize" read alike.
QString Loose(const QString& text) { return text.simplified().toCaseFolded(); }

QString Quoted(const QStringList& texts) {
    QStringList quoted;
    for (const QString& text : texts) quoted << QString("'%1'").arg(text);
    return quoted.join(", ");
}

}  // namespace

int Item(const QString& name, const QStringList& items, const QString& value) {
    // An exact item text wins first, then a valid index, then a loose match. Example: value "1"
    // picks an item spelled "1" before it picks index 1.
    if (const qsizetype exact = items.indexOf(value); exact >= 0) return static_cast<int>(exact);
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    // An index out of range is not refused here; it falls through to loose matching and then to
    // the "no item" message.
    if (isNumber && number >= 0 && number < items.size()) return number;
    QList<int> alike;
    for (int i = 0; i < items.size(); ++i) {
        if (Loose(items[i]) == Loose(value)) alike << i;
    }
    if (alike.size() == 1) return alike.front();
    // Several loose matches are refused with the candidates listed, rather than one picked by
    // order.
    if (alike.size() > 1) {
        QStringList candidates;
        for (const int i : alike) candidates << items[i];
        Refuse(name,
               QString("'%1' could be any of %2; type one exactly").arg(value, Quoted(candidates)));
    }
    Refuse(name, QString("no item '%1' (items: %2)").arg(value, items.join(" | ")));
}

bool Switch(const QString& name, const QString& value) {
    static const QStringList kOn = {"true", "yes", "on", "1"};
    static const QStringList kOff = {"false", "no", "off", "0"};
    // Trimming and case folding make " YES " and "On" count as switch words.
    const QString word = value.trimmed().toCaseFolded();
    if (kOn.contains(word)) return true;
    if (kOff.contains(word)) return false;
    Refuse(name, QString("expected true or false (yes/no, on/off, 1/0), got '%1'").arg(value));
}

double Number(const QString& name, const QString& value, double min, double max) {
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok) Refuse(name, QString("'%1' is not a number").arg(value));
    // Infinity or NaN is refused before the range test; a NaN would otherwise pass it, since each
    // comparison with NaN is false.
    if (!std::isfinite(number)) Refuse(name, QString("'%1' is not a finite number").arg(value));
    if (number < min || number > max) {
        Refuse(name, QString("%1 is out of range %2..%3").arg(value).arg(min).arg(max));
    }
    return number;
}

int Whole(const QString& name, const QString& value, int min, int max) {
    bool ok = false;
    // A value outside int's range fails to parse, so it is reported as not a whole number rather
    // than out of range.
    const int number = value.trimmed().toInt(&ok);
    if (!ok) Refuse(name, QString("'%1' is not a whole number").arg(value));
    if (number < min || number > max) {
        Refuse(name, QString("%1 is out of range %2..%3").arg(value).arg(min).arg(max));
    }
    return number;
}

}  // namespace typed
