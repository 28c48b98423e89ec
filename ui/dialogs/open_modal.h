// Questions asked without waiting: a dialog opens modal to its window and the
// caller goes on at once; the answer comes later, through a reply. The rest of
// the window refuses input meanwhile, yet keeps painting and resizing, because
// no event loop of the dialog's own runs inside the caller.
#pragma once

#include <QDialog>
#include <functional>
#include <utility>

namespace ardovance::ui {

namespace detail {
template <class T>
struct ReplyOf {
  using type = std::function<void(T)>;
};
template <>
struct ReplyOf<void> {
  using type = std::function<void()>;
};
}  // namespace detail

// Called once with the answer, on the window's thread; Reply<> for a dialog
// that only shows something. An empty reply is allowed: nobody is told.
template <class T = void>
using Reply = typename detail::ReplyOf<T>::type;

template <class Answer>
void sendReply(const Reply<Answer>& reply, Answer answer) {
  if (reply) reply(std::move(answer));
}
inline void sendReply(const Reply<>& reply) {
  if (reply) reply();
}

// Opens `dialog` modal to its window and returns at once. When it finishes
// (any button, Enter, Escape, the close button), `finish(dialog, result)`
// reads its answer, once even if the dialog were finished again; the dialog
// is deleted afterwards. A dialog destroyed unfinished, with the window under
// it, does not reply.
template <class Dialog, class Finish>
void openModal(Dialog* dialog, Finish finish) {
  QObject::connect(
      dialog, &QDialog::finished, dialog,
      [dialog, finish = std::move(finish)](int result) mutable {
        dialog->deleteLater();
        // Moved out first: the reply may close what owns the connection.
        Finish once = std::move(finish);
        once(*dialog, result);
      },
      Qt::SingleShotConnection);
  dialog->open();
}

}  // namespace ardovance::ui
