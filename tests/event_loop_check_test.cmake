# The nested event loop check on small trees of its own: each case is one
# file under ui/, and what the check must say of it.
#
#   cmake -DCHECK=<event_loop_check.cmake> -DWORK_DIR=<scratch folder> -P event_loop_check_test.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK_DIR)
  message(FATAL_ERROR "event_loop_check_test: give -DCHECK=... and -DWORK_DIR=...")
endif()

set(failures 0)
# Runs the check on a tree holding `content` at `path`; `expected` is "pass"
# or the start of the line the check must report.
function(check_case name path content expected)
  set(tree "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(MAKE_DIRECTORY "${tree}/ui")
  file(WRITE "${tree}/${path}" "${content}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(fault "")
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      set(fault "refused a tree it should pass:\n${out}")
    endif()
  elseif(result EQUAL 0)
    set(fault "passed a tree with ${expected}")
  else()
    string(FIND "${out}" "\n${expected}" at)
    string(FIND "${out}" "${expected}" atStart)
    if(at EQUAL -1 AND NOT atStart EQUAL 0)
      set(fault "did not report ${expected}:\n${out}")
    endif()
  endif()
  if(fault)
    message("case '${name}': the check ${fault}")
    math(EXPR count "${failures} + 1")
    set(failures ${count} PARENT_SCOPE)
  endif()
endfunction()

# What the window may do.
check_case(application_loop ui/main.cpp
           "int main() {\n  QApplication app(argc, argv);\n  return app.exec();\n}\nint other() { return QApplication::exec(); }\n"
           pass)
check_case(queries ui/game_record.cpp
           "QSqlQuery query(db);\nif (query.exec(sql)) return;\nbool run(QSqlQuery& q) { return q.exec(); }\nQSqlQuery mark(db);\nif (!mark.exec()) {}\n"
           pass)
check_case(comments ui/dialogs/note.cpp
           "// a message box's exec() would run the timers\nint x = 1; /* processEvents\n   QEventLoop */ int y = 2;\ndialog.open();\nm_exec(1); execute(2);\n"
           pass)

# What it may not. Lines a list would misread come first, so that the line
# reported is the line of the call.
check_case(dialog_exec ui/dialogs/chooser.cpp
           "int a[2]; int b = a[0\n]; #define X \\\n  y;\nif (dialog.exec() != QDialog::Accepted) return;\n"
           "ui/dialogs/chooser.cpp:4: exec()")
check_case(menu_exec ui/menus.cpp "void f() {\n  menu->exec(QCursor::pos());\n}\n"
           "ui/menus.cpp:2: exec()")
check_case(event_loop ui/turn.h "struct A {\n  QEventLoop loop;\n};\n" "ui/turn.h:2: QEventLoop")
check_case(process_events ui/window.cpp "QCoreApplication::processEvents();\n"
           "ui/window.cpp:1: processEvents")
check_case(static_message_box ui/window.cpp "QMessageBox::warning(this, title, text);\n"
           "ui/window.cpp:1: a static QMessageBox")
check_case(static_file_dialog ui/window.cpp "\nQString p = QFileDialog::getOpenFileName(this);\n"
           "ui/window.cpp:2: a static dialog helper")
check_case(dialog_in_main ui/main.cpp "int main() {\n  Welcome dialog;\n  dialog.exec();\n  return app.exec();\n}\n"
           "ui/main.cpp:3: exec()")
check_case(dialog_beside_queries ui/game_record.cpp
           "QSqlQuery query(db);\nquery.exec(sql);\nQDialog box;\nbox.exec();\n"
           "ui/game_record.cpp:4: exec()")
check_case(after_a_comment ui/window.cpp "/* asked once */ box.exec();\n" "ui/window.cpp:1: exec()")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the nested event loop check failed")
endif()
message(STATUS "The nested event loop check holds on every case")
