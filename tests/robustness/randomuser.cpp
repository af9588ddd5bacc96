// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "randomuser.h"

#include "Unit1.h"
#include "ticker.h"
#include "workspace.h"

#include <QFontMetrics>
#include <QLocale>
#include <QTest>

namespace
{

// Plays a user at the form and checks the program against a model. Each step() draws one weighted
// action, carries it out on the real form, applies its expected effect to the model and returns a
// sentence describing it. problems() then compares the program's globals and widgets with the
// model, so an action has to update both before the check runs. The action draws come from one
// generator state, so adding, dropping or reordering a draw changes what a seed replays. Two
// members carry facts from the actions to the checks: operationsFresh and creditsProblem.
constexpr int CreditsLength = 32;

// Typed characters appear as themselves and the two special keys in angle brackets, so a mixed
// sequence reads as "12<Backspace>3".
QString describe(const QList<TypedKey> &keys)
{
    QString text;
    for (const TypedKey &key : keys) {
        switch (key.kind) {
        case TypedKey::Kind::Character:
            text += key.text;
            break;
        case TypedKey::Kind::Return:
            text += QStringLiteral("<Return>");
            break;
        case TypedKey::Kind::Backspace:
            text += QStringLiteral("<Backspace>");
            break;
        }
    }
    return text;
}

// Shows line breaks as separate quoted items, so "a\nb" becomes ["a", "b"] and an empty text
// becomes [""]. A missing or extra empty line is then visible in a message.
QString lines(const QString &text)
{
    return QStringLiteral("[\"") + text.split(u'\n').join(QStringLiteral("\", \"")) +
           QStringLiteral("\"]");
}

// Stops at the first differing cell, so a matrix adds at most one message however much of it is
// wrong. Both sides are indexed from 1, and the whole capacity is compared, not just the current
// size, which also catches a stray write outside the part in use.
bool compareMatrix(QStringList &found, const char *name, const TMatrix &actual,
                   const ModelMatrix &expected)
{
    for (int i = 1; i <= MaxMatrixSize; ++i)
        for (int j = 1; j <= MaxMatrixSize; ++j)
            if (actual(i, j) != expected.cell[i][j]) {
                found << QStringLiteral("%1[%2][%3] is %4, expected %5")
                             .arg(QLatin1String(name))
                             .arg(i)
                             .arg(j)
                             .arg(actual(i, j))
                             .arg(expected.cell[i][j]);
                return false;
            }
    return true;
}

} // namespace

// The text colour is taken here, before any step, because the credits are later compared with it
// while their red value is negative.
RandomUser::RandomUser(TForm1 &form, std::uint64_t seed)
    : form(form), state(seed), initialTextColour(form.palette().color(QPalette::WindowText))
{
    // The model continues from the program's seed as it stands now, so both must draw the same
    // numbers from here on. Reseeding or drawing from RandomSeed behind the model's back after
    // this point would make checkMatrices fail.
    model.seed = RandomSeed;
    model.decimalSeparator = QLocale::system().decimalPoint();
}

// splitmix64: small, fast and the same on every platform, so a seed replays.
std::uint64_t RandomUser::next()
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// Gives 0 to bound - 1 from a single draw. The bound must be positive: zero would divide by zero,
// and a negative one would turn into a huge unsigned number.
int RandomUser::below(int bound)
{
    return int(next() % std::uint64_t(bound));
}

// Both ends are included: between(2, 5) is 2 + below(4), which gives 2, 3, 4 or 5. high must not
// be less than low, or below() gets a bound that is not positive.
int RandomUser::between(int low, int high)
{
    return low + below(high - low + 1);
}

// The height is drawn before the width: a call's arguments are evaluated in
// an order that C++ leaves to the compiler, which GCC picks differently on
// amd64 and arm64, so drawing both within one call would replay a seed
// differently from one processor to another. This is the order the seeds
// have always been drawn in on amd64.
QSize RandomUser::sizeBetween(QSize smallest, QSize largest)
{
    const int height = between(smallest.height(), largest.height());
    const int width = between(smallest.width(), largest.width());
    return {width, height};
}

// Each table's weights add up to 100, so they read as percentages. The total is summed in the
// code, so a changed weight shifts the odds without breaking the choice.
RandomUser::Action RandomUser::chooseAction()
{
    struct Weighted {
        Action action;
        int weight;
    };
    static const Weighted shown[] = {{Action::Button, 36},      {Action::SliderValue, 8},
                                     {Action::SliderKey, 8},    {Action::SliderMouse, 3},
                                     {Action::Ticks, 25},       {Action::TypeIntoPane, 7},
                                     {Action::TypeIntoEdit, 4}, {Action::Resize, 5},
                                     {Action::Hide, 2},         {Action::Minimize, 2}};
    // Out of sight the timer still ticks; the user can only bring it back.
    static const Weighted hidden[] = {{Action::Ticks, 70}, {Action::Restore, 30}};
    const auto pick = [this](const auto &table) {
        int total = 0;
        for (const Weighted &entry : table)
            total += entry.weight;
        // The roll is reduced by each weight it passes. In the first table a roll of 40 is not
        // below 36, becomes 4, and is below 8, so it picks SliderValue.
        int roll = below(total);
        for (const Weighted &entry : table) {
            if (roll < entry.weight)
                return entry.action;
            roll -= entry.weight;
        }
        // Not reached while the weights are positive, since the roll is less than their total; it
        // gives the lambda a value on every path.
        return table[0].action;
    };
    return onScreen() ? pick(shown) : pick(hidden);
}

QString RandomUser::step()
{
    // Cleared first, so that a credits problem belongs to the step that found it and is not
    // reported again after a later step.
    creditsProblem.clear();
    switch (chooseAction()) {
    case Action::Button:
        return clickButton();
    case Action::SliderValue:
        return slideByValue();
    case Action::SliderKey:
        return slideByKey();
    case Action::SliderMouse:
        return slideByMouse();
    case Action::Ticks:
        return tick();
    case Action::TypeIntoPane:
        return typeIntoPane();
    case Action::TypeIntoEdit:
        return typeIntoEdit();
    case Action::Resize:
        return resize();
    case Action::Hide:
        return hide();
    case Action::Minimize:
        return minimize();
    case Action::Restore:
        return restore();
    }
    return {};
}

bool RandomUser::onScreen() const
{
    // Qt counts a minimised window as visible, so both conditions are needed.
    return form.isVisible() && !form.isMinimized();
}

// Picks a random point of the widget that lies inside the window. When no part of it does, the
// result is false, inWindow is left alone and no number is drawn. The widget's geometry is
// relative to its parent, so it must be a direct child of the form, and the form must already have
// a window handle.
bool RandomUser::pointOn(QWidget *widget, QPoint &inWindow)
{
    // The window as the system has it, which is what a click can reach.
    const QRect reachable = widget->geometry() & QRect(QPoint(), form.windowHandle()->size());
    // Also keeps the ranges below valid, because an empty rectangle has its bottom above its top
    // or its right before its left. For any other, bottom() and right() are the last pixels
    // inside, which suits between() with its included ends.
    if (reachable.isEmpty())
        return false;
    // y is drawn before x, as in sizeBetween.
    const int y = between(reachable.top(), reachable.bottom());
    inWindow = QPoint(between(reachable.left(), reachable.right()), y);
    return true;
}

void RandomUser::clickAt(QPoint inWindow)
{
    // Through the window, as the system delivers it: the toolkit finds the
    // component under the point, which for overlapping buttons is the upper.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, inWindow);
}

// The model follows the button under the point, not the one aimed at, since another component may
// cover that spot.
QString RandomUser::clickButton()
{
    QPushButton *const buttons[] = {form.Button1, form.Button2, form.Button3, form.Button4};
    QPushButton *aimed = buttons[below(4)];
    QPoint at;
    if (!pointOn(aimed, at))
        return aimed->objectName() + QStringLiteral(" out of reach");
    // Looked up before the click, while the components are still placed as they were when the
    // point was chosen.
    QWidget *hit = form.childAt(at);
    clickAt(at);
    if (hit == form.Button1) {
        model.fill();
        // New numbers in the matrices end the relation between them that checkFreshOperations
        // tests. Button3 establishes it again; the other two buttons leave the flag as it is.
        operationsFresh = false;
    } else if (hit == form.Button2) {
        model.show();
    } else if (hit == form.Button3) {
        model.operate();
        operationsFresh = true;
    } else if (hit == form.Button4) {
        model.chart();
    }
    return QStringLiteral("click at (%1, %2) on %3")
        .arg(at.x())
        .arg(at.y())
        .arg(hit ? hit->objectName() : QStringLiteral("nothing"));
}

// The drawn position may be the current one. The slider then reports no change, so the results of
// the last operation still count as fresh.
QString RandomUser::slideByValue()
{
    const int position = between(2, 5);
    form.TrackBar1->setValue(position);
    // Compared before slideTo(), while model.size is still the size from before this action.
    if (position != model.size)
        operationsFresh = false;
    model.slideTo(position);
    return QStringLiteral("slider set to %1").arg(position);
}

// Works out where the key should take the slider from the model's size, and does not read the
// slider's value afterwards. A key that moves it elsewhere therefore shows up in checkSize.
QString RandomUser::slideByKey()
{
    struct Key {
        Qt::Key key;
        int change; // steps; 0 means to the minimum, 9 to the maximum
        const char *name;
    };
    static const Key keys[] = {{Qt::Key_Left, -1, "Left"},         {Qt::Key_Right, 1, "Right"},
                               {Qt::Key_Down, -1, "Down"},         {Qt::Key_Up, 1, "Up"},
                               {Qt::Key_PageDown, -1, "PageDown"}, {Qt::Key_PageUp, 1, "PageUp"},
                               {Qt::Key_Home, 0, "Home"},          {Qt::Key_End, 9, "End"}};
    const Key &key = keys[below(int(std::size(keys)))];
    QSlider *slider = form.TrackBar1;
    // The step lengths come from the slider itself, so the expectation follows its settings. With
    // size 3 and a page step of 2, PageUp expects 5.
    const int step = key.key == Qt::Key_PageDown || key.key == Qt::Key_PageUp
                         ? slider->pageStep()
                         : slider->singleStep();
    int position = model.size + key.change * step;
    // The 0 and 9 in the table are markers, so the position computed from them above is replaced
    // by an end of the range.
    if (key.change == 0)
        position = slider->minimum();
    if (key.change == 9)
        position = slider->maximum();
    // A key pressed at the end of the range is expected to leave the slider there, which then
    // counts as no change.
    position = qBound(slider->minimum(), position, slider->maximum());
    QTest::keyClick(slider, key.key);
    if (position != model.size)
        operationsFresh = false;
    model.slideTo(position);
    return QStringLiteral("key %1 on the slider").arg(QLatin1String(key.name));
}

// The one slider action that reads the result back from the slider and hands it to the model.
QString RandomUser::slideByMouse()
{
    QPoint at;
    if (!pointOn(form.TrackBar1, at))
        return QStringLiteral("slider out of reach");
    clickAt(at);
    // Where a click on the groove moves the handle is the style's business;
    // any position in range is fine as long as everything follows it.
    const int position = form.TrackBar1->value();
    // A position outside the range is not passed on. The model keeps its old size, and checkSize
    // reports the disagreement.
    if (position >= 2 && position <= 5) {
        if (position != model.size)
            operationsFresh = false;
        model.slideTo(position);
    }
    return QStringLiteral("click at (%1, %2) on the slider").arg(at.x()).arg(at.y());
}

// Calls the timer's handler directly instead of waiting for the timer, with one model tick for
// each call.
QString RandomUser::tick()
{
    // Mostly short bursts; now and then enough to wrap the line several times.
    const int count = below(10) == 0 ? between(33, 200) : between(1, 20);
    for (int i = 0; i < count; ++i) {
        form.Timer1Timer();
        model.tick();
    }
    // Checked once after the burst, so it concerns the last character drawn. At least one tick has
    // run by now.
    checkLastCharacter();
    return QStringLiteral("%1 ticks").arg(count);
}

void RandomUser::checkLastCharacter()
{
    // The character just drawn must show in its colour at its place, where
    // that place is inside the window and no component covers it.
    const QRect frame = form.frameGeometry();
    // The height comes from the canvas's current font, while each character has a fixed cell 13
    // pixels wide. In a frame of 792 by 566 the first character's cell starts at x = 396 - 230 +
    // 13 = 179 and y = 516.
    const int height = QFontMetrics(form.Canvas().qtFont()).height();
    const QRect box(frame.width() / 2 - 230 + 13 * model.creditsPos, frame.height() - 50, 13,
                    height);
    // The position counts from 1 and the text from 0. A space leaves nothing to look for, and a
    // cell that is partly outside the window or under a component is skipped, because its
    // character may be hidden.
    if (CreditsText.at(model.creditsPos - 1).isSpace() || !form.rect().contains(box) ||
        form.childrenRegion().intersects(box))
        return;
    // A negative red value stands for the window's initial text colour.
    const QColor colour = model.creditsRed < 0 ? initialTextColour : QColor(model.creditsRed, 0, 0);
    const QImage shown = form.grab(box).toImage();
    // One pixel of the exact colour is enough, since smoothed edges blend with the background. The
    // loop runs over the image's own size, which is larger than the box on a scaled display.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) == colour)
                return;
    // Kept for checkCredits, because problems() may be asked for later than the moment the
    // character was drawn.
    creditsProblem = QStringLiteral("character %1 of the credits not drawn in %2 at (%3, %4)")
                         .arg(model.creditsPos)
                         .arg(colour.name())
                         .arg(box.x())
                         .arg(box.y());
}

// Makes 1 to 12 keys. Of 20 rolls, one gives Return and two give Backspace. With digitsMostly the
// other 17 give digits; without it 8 give digits and 9 give a character from the letters, which
// include a space, accented letters and punctuation.
QList<TypedKey> RandomUser::randomKeys(bool digitsMostly)
{
    static const QString letters = QStringLiteral("abcxyzXYZ řčšáíéůĚ.,;+-*/=");
    static const QString digits = QStringLiteral("0123456789");
    QList<TypedKey> keys;
    const int count = between(1, 12);
    for (int i = 0; i < count; ++i) {
        const int roll = below(20);
        if (roll == 0)
            keys.append({TypedKey::Kind::Return, {}});
        else if (roll <= 2)
            keys.append({TypedKey::Kind::Backspace, {}});
        else if (digitsMostly || roll <= 10)
            keys.append({TypedKey::Kind::Character, QString(digits.at(below(10)))});
        else
            keys.append(
                {TypedKey::Kind::Character, QString(letters.at(below(int(letters.size()))))});
    }
    return keys;
}

// Sends the keys straight to the widget, whichever component the click before it reached.
void RandomUser::press(QWidget *widget, const QList<TypedKey> &keys)
{
    for (const TypedKey &key : keys) {
        switch (key.kind) {
        case TypedKey::Kind::Character:
            // Characters travel as text with an unknown key code, so accented letters need no key
            // of their own. Return and Backspace are sent as real keys, because widgets act on
            // their codes.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, key.text, Qt::NoModifier);
            break;
        case TypedKey::Kind::Return:
            QTest::keyClick(widget, Qt::Key_Return);
            break;
        case TypedKey::Kind::Backspace:
            QTest::keyClick(widget, Qt::Key_Backspace);
            break;
        }
    }
}

// Where the click puts the cursor depends on font and layout, so the position is read back from
// the pane. The text it applies to is the model's, so the expected result does not depend on what
// the pane holds.
QString RandomUser::typeIntoPane()
{
    const int index = below(4);
    TMemo *const panes[] = {form.Memo1, form.Memo2, form.Memo3, form.Memo4};
    TMemo *pane = panes[index];
    QPoint at;
    if (!pointOn(pane, at))
        return pane->objectName() + QStringLiteral(" out of reach");
    clickAt(at);
    // Read after the click and before the keys, which move the cursor. Without a selection both
    // ends equal the cursor position.
    const QTextCursor cursor = pane->textCursor();
    const TextField field{model.panes[std::size_t(index)], cursor.selectionStart(),
                          cursor.selectionEnd()};
    const QList<TypedKey> keys = randomKeys(false);
    press(pane, keys);
    model.panes[std::size_t(index)] = TypedText(field, keys, true);
    return QStringLiteral("typed \"%1\" into %2 at %3")
        .arg(describe(keys), pane->objectName())
        .arg(field.selectionStart);
}

QString RandomUser::typeIntoEdit()
{
    QPoint at;
    if (!pointOn(form.Edit1, at))
        return QStringLiteral("Edit1 out of reach");
    clickAt(at);
    QLineEdit *edit = form.Edit1;
    // QLineEdit gives -1 as the selection start when nothing is selected, so the cursor position
    // stands for both ends unless there is a selection.
    TextField field{model.edit, edit->cursorPosition(), edit->cursorPosition()};
    if (edit->hasSelectedText()) {
        field.selectionStart = edit->selectionStart();
        field.selectionEnd = edit->selectionEnd();
    }
    const QList<TypedKey> keys = randomKeys(true);
    press(edit, keys);
    model.edit = TypedText(field, keys, false);
    return QStringLiteral("typed \"%1\" into Edit1 at %2")
        .arg(describe(keys))
        .arg(field.selectionStart);
}

// Half of the draws go to the extremes: a single pixel, a tiny window or a very large one. One in
// six is an ordinary random size, and the remaining two in six return to 792 by 566, so that the
// components do not stay out of reach for long.
QString RandomUser::resize()
{
    QSize size;
    switch (below(6)) {
    case 0:
        size = QSize(1, 1);
        break;
    case 1:
        size = sizeBetween({1, 1}, {60, 60});
        break;
    case 2:
        size = sizeBetween({2000, 1500}, {4000, 3000});
        break;
    case 3:
        size = sizeBetween({100, 100}, {1600, 1200});
        break;
    default:
        size = QSize(792, 566);
        break;
    }
    form.resize(size);
    // This is the size asked for. The system may grant another, which is why pointOn looks at the
    // window handle.
    return QStringLiteral("resized to %1 x %2").arg(size.width()).arg(size.height());
}

// Leaves the model alone, as do minimize(), restore() and resize(): none of them is expected to
// change the program's data.
QString RandomUser::hide()
{
    form.hide();
    return QStringLiteral("hidden");
}

QString RandomUser::minimize()
{
    form.showMinimized();
    return QStringLiteral("minimised");
}

QString RandomUser::restore()
{
    // show() alone would leave a minimised window minimised.
    if (form.isMinimized())
        form.showNormal();
    else
        form.show();
    return QStringLiteral("shown");
}

// Gives an empty list when the program and the model agree. The checks change neither, so it can
// be called repeatedly between steps with the same result.
QStringList RandomUser::problems() const
{
    QStringList found;
    checkSize(found);
    checkMatrices(found);
    checkFreshOperations(found);
    checkPanes(found);
    checkStatistics(found);
    checkPicture(found);
    checkCredits(found);
    return found;
}

void RandomUser::checkSize(QStringList &found) const
{
    if (MatrixSize < 2 || MatrixSize > 5)
        found << QStringLiteral("size %1 outside 2..5").arg(MatrixSize);
    // The program's size, the slider and the model must all agree; one message shows the three
    // values, whichever differs.
    if (MatrixSize != form.TrackBar1->value() || MatrixSize != model.size)
        found << QStringLiteral("size %1, slider at %2, expected %3")
                     .arg(MatrixSize)
                     .arg(form.TrackBar1->value())
                     .arg(model.size);
    if (form.Edit1->text() != model.edit)
        found << QStringLiteral("Edit1 shows \"%1\", expected \"%2\"")
                     .arg(form.Edit1->text(), model.edit);
    if (form.Label5->text() != model.sizeCaption)
        found << QStringLiteral("Label5 shows \"%1\", expected \"%2\"")
                     .arg(form.Label5->text(), model.sizeCaption);
}

void RandomUser::checkMatrices(QStringList &found) const
{
    compareMatrix(found, "WorkMatrix", WorkMatrix, model.work);
    compareMatrix(found, "SavedMatrix", SavedMatrix, model.saved);
    compareMatrix(found, "ResultMatrix", ResultMatrix, model.result);
    // ResultMatrix is left out because its cells can exceed 8: a product of two 5 by 5 matrices
    // reaches 5 * 8 * 8 = 320.
    for (const TMatrix *matrix : {&WorkMatrix, &SavedMatrix})
        for (int i = 1; i <= MaxMatrixSize; ++i)
            for (int j = 1; j <= MaxMatrixSize; ++j)
                if ((*matrix)(i, j) < 0 || (*matrix)(i, j) > 8)
                    found << QStringLiteral("a filled cell [%1][%2] holds %3, outside 0..8")
                                 .arg(i)
                                 .arg(j)
                                 .arg((*matrix)(i, j));
    // Equal matrices do not prove equal use of the generator. A draw too many or too few shows
    // here before the next fill turns it into different numbers.
    if (RandomSeed != model.seed)
        found << QStringLiteral("RandomSeed is %1, expected %2").arg(RandomSeed).arg(model.seed);
}

// Applies from a click on Button3 until the next fill or change of size, after which the matrices
// need no longer belong together.
void RandomUser::checkFreshOperations(QStringList &found) const
{
    if (!operationsFresh)
        return;
    // Straight from the program's own matrices, whatever the model thinks:
    // WorkMatrix is the transpose of SavedMatrix and ResultMatrix their
    // product, which is symmetric; the sum shown is symmetric too.
    const int n = MatrixSize;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            std::int32_t product = 0;
            for (int k = 1; k <= n; ++k)
                product += SavedMatrix(i, k) * WorkMatrix(k, j);
            if (WorkMatrix(i, j) != SavedMatrix(j, i))
                found << QStringLiteral("WorkMatrix[%1][%2] is not SavedMatrix[%2][%1]")
                             .arg(i)
                             .arg(j);
            if (ResultMatrix(i, j) != product)
                found << QStringLiteral("ResultMatrix[%1][%2] is not the product").arg(i).arg(j);
            if (ResultMatrix(i, j) != ResultMatrix(j, i))
                found << QStringLiteral("the product is not symmetric at [%1][%2]").arg(i).arg(j);
            if (WorkMatrix(i, j) + SavedMatrix(i, j) != WorkMatrix(j, i) + SavedMatrix(j, i))
                found << QStringLiteral("the sum is not symmetric at [%1][%2]").arg(i).arg(j);
        }
}

void RandomUser::checkPanes(QStringList &found) const
{
    const TMemo *const panes[] = {form.Memo1, form.Memo2, form.Memo3, form.Memo4};
    for (std::size_t i = 0; i < std::size(panes); ++i) {
        const QString shown = panes[i]->toPlainText();
        if (shown != model.panes[i])
            found << QStringLiteral("%1 shows %2, expected %3")
                         .arg(panes[i]->objectName(), lines(shown), lines(model.panes[i]));
    }
}

void RandomUser::checkStatistics(QStringList &found) const
{
    const TLabel *const labels[] = {form.Label1, form.Label2, form.Label3, form.Label4};
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        // isHidden() tells the label's own state, so the check also holds while the whole form is
        // hidden or minimised, when isVisible() would be false for every label. The two values
        // being equal is the mismatch.
        if (labels[i]->isHidden() == model.statisticsShown)
            found << QStringLiteral("%1 is %2")
                         .arg(labels[i]->objectName(), model.statisticsShown
                                                           ? QStringLiteral("hidden")
                                                           : QStringLiteral("shown"));
        if (labels[i]->text() != model.statistics[i])
            found << QStringLiteral("%1 reads \"%2\", expected \"%3\"")
                         .arg(labels[i]->objectName(), labels[i]->text(), model.statistics[i]);
    }
    if (ResultMin != model.min || ResultMax != model.max || ResultSum != model.sum)
        found << QStringLiteral("statistics %1, %2, %3, expected %4, %5, %6")
                     .arg(ResultMin)
                     .arg(ResultMax)
                     .arg(ResultSum)
                     .arg(model.min)
                     .arg(model.max)
                     .arg(model.sum);
    // The model keeps the average as a count of hundredths, so 156 stands for 1.56. The small
    // tolerance allows for the last bits of the floating-point division.
    if (qAbs(ResultAverage - double(model.averageHundredths) / 100) > 1e-9)
        found << QStringLiteral("ResultAverage %1, expected %2 hundredths")
                     .arg(ResultAverage, 0, 'g', 17)
                     .arg(model.averageHundredths);
}

void RandomUser::checkPicture(QStringList &found) const
{
    if (form.Image1->hasPicture() != (model.picture != Picture::None)) {
        found << QStringLiteral("Image1 %1 a picture")
                     .arg(form.Image1->hasPicture() ? QStringLiteral("has")
                                                    : QStringLiteral("has no"));
        // Without agreement on whether there is a picture, the pixel checks would have nothing
        // meaningful to compare.
        return;
    }
    if (model.picture == Picture::None)
        return;
    const QImage image = form.Image1->picture();
    // With wanted true the pixel must have the colour; with wanted false it must have any other.
    const auto expect = [&](int x, int y, bool wanted, QColor colour, const QString &what) {
        if ((image.pixelColor(x, y) == colour) != wanted)
            found << QStringLiteral("Image1 pixel (%1, %2) is %3, %4 %5 for %6")
                         .arg(x)
                         .arg(y)
                         .arg(image.pixelColor(x, y).name(),
                              wanted ? QStringLiteral("expected") : QStringLiteral("not"),
                              colour.name(), what);
    };
    expect(0, 0, true, Qt::black, QStringLiteral("the frame"));
    expect(248, 216, true, Qt::black, QStringLiteral("the frame"));
    if (model.picture == Picture::Cleared) {
        expect(124, 100, true, Qt::white, QStringLiteral("a cleared picture"));
        return;
    }
    // Each bar's middle column: outline at rows 180 - v and 180, blue between,
    // and not blue just above it.
    const int n = model.chartSize;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int value = model.charted.cell[r + 1][c + 1];
            // Bars stand 9 pixels apart, grouped by matrix column with the rows side by side. With
            // n = 3, r = 1 and c = 2 the middle is at 24 + 9 * 7 = 87; the last bar for n = 5 is
            // at 240, still inside the frame.
            const int x = 24 + 9 * (n * c + r);
            const int top = 180 - value;
            const QString bar =
                QStringLiteral("bar of [%1][%2] = %3").arg(r + 1).arg(c + 1).arg(value);
            expect(x, 180, true, Qt::black, bar);
            // A value above 180 puts the top above the picture, so its outline cannot be checked.
            if (top >= 0)
                expect(x, top, true, Qt::black, bar);
            if (top - 1 >= 0)
                expect(x, top - 1, false, Qt::blue, bar);
            // A bar of 0 or 1 has no row between its outlines. For a value of 5 the top is at 175,
            // so rows 179 and 176 must be blue and row 174 must not.
            if (value >= 2) {
                expect(x, 179, true, Qt::blue, bar);
                expect(x, qMax(top + 1, 0), true, Qt::blue, bar);
            }
        }
}

void RandomUser::checkCredits(QStringList &found) const
{
    if (!creditsProblem.isEmpty())
        found << creditsProblem;
    if (CreditsPos != model.creditsPos)
        found << QStringLiteral("CreditsPos is %1, expected %2")
                     .arg(CreditsPos)
                     .arg(model.creditsPos);
    // Zero is accepted only while the model is at zero too, before the first character; after that
    // the position must be from 1 to 32.
    if (CreditsPos < 0 || CreditsPos > CreditsLength || (CreditsPos == 0 && model.creditsPos > 0))
        found << QStringLiteral("CreditsPos %1 outside 1..32").arg(CreditsPos);
}
