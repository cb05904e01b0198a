// The callback interfaces that owners of controls implement. Every operation does nothing
// unless overridden; the id is the reporting control's, so one listener can serve many.
#pragma once

#include <string>

namespace Lark {

class ButtonListener {
public:
  virtual ~ButtonListener() = default;
  virtual void ButtonMouseEnter(int id) { (void)id; }
  virtual void ButtonMouseLeave(int id) { (void)id; }
  // In the button's coordinates.
  virtual void ButtonMouseMove(int id, int x, int y) { (void)id, (void)x, (void)y; }
  virtual void ButtonPressClicks(int id, int clickCode) {
    (void)clickCode;
    ButtonPress(id);
  }
  // A mouse button went down on the button.
  virtual void ButtonPress(int id) { (void)id; }
  // Released over the button: the click.
  virtual void ButtonDepress(int id) { (void)id; }
  // Once per update while held with the pointer over it.
  virtual void ButtonDownTick(int id) { (void)id; }
};

class CheckboxListener {
public:
  virtual ~CheckboxListener() = default;
  virtual void CheckboxToggled(int id, bool checked) { (void)id, (void)checked; }
};

class SliderListener {
public:
  virtual ~SliderListener() = default;
  virtual void SliderValueChanged(int id, double value) { (void)id, (void)value; }
};

class EditListener {
public:
  virtual ~EditListener() = default;
  // Enter was pressed.
  virtual void EditTextEntered(int id, const std::string& text) { (void)id, (void)text; }
  // Whether a key-down, a typed or pasted character, or an edit's result is accepted.
  virtual bool AllowKey(int id, int key) {
    (void)id, (void)key;
    return true;
  }
  virtual bool AllowChar(int id, char ch) {
    (void)id, (void)ch;
    return true;
  }
  virtual bool AllowText(int id, const std::string& text) {
    (void)id, (void)text;
    return true;
  }
};

class DialogListener {
public:
  virtual ~DialogListener() = default;
  virtual void DialogButtonPress(int dialogId, int buttonId) { (void)dialogId, (void)buttonId; }
  virtual void DialogButtonDepress(int dialogId, int buttonId) { (void)dialogId, (void)buttonId; }
};

} // namespace Lark
