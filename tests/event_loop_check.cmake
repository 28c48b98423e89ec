# Fails when the window's code runs an event loop inside another: a dialog,
# message box, menu or file dialog opened with exec() (or through a static
# helper that execs one), a QEventLoop, or processEvents. Such a loop lets
# timers, queued calls and a screen reader's actions reach the game in the
# middle of a rule. Only the application's own exec() in ui/main.cpp and
# database queries (QSqlQuery::exec) may call exec.
#
#   cmake -DSOURCE_DIR=<the tree> -P event_loop_check.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "event_loop_check: give -DSOURCE_DIR=<the source tree>")
endif()
if(NOT IS_DIRECTORY "${SOURCE_DIR}/ui")
  message(FATAL_ERROR "event_loop_check: ${SOURCE_DIR}/ui is no folder")
endif()

# What starts a nested loop, and the name it is reported by.
set(names "exec()" "processEvents" "QEventLoop" "a static QMessageBox" "a static dialog helper"
          "qWait")
set(patterns
    "(^|[^A-Za-z0-9_])exec[ \t]*\\("
    "processEvents"
    "QEventLoop"
    "QMessageBox[ \t]*::[ \t]*(information|warning|critical|question|about|aboutQt)[ \t]*\\("
    "Q(File|Input|Color|Font)Dialog[ \t]*::[ \t]*get[A-Za-z]*[ \t]*\\("
    "(^|[^A-Za-z0-9_])qWait[ \t]*\\(")

# A line may hold what a list would read as its own syntax (a semicolon,
# brackets, a backslash): each stands in for itself while the file is split.
string(ASCII 1 semicolon)
string(ASCII 2 open)
string(ASCII 3 close)
string(ASCII 4 backslash)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/ui/*.cpp" "${SOURCE_DIR}/ui/*.h")
list(SORT sources)
set(found "")
foreach(source ${sources})
  file(READ "${SOURCE_DIR}/${source}" text)
  string(REPLACE ";" "${semicolon}" lines "${text}")
  string(REPLACE "[" "${open}" lines "${lines}")
  string(REPLACE "]" "${close}" lines "${lines}")
  string(REPLACE "\\" "${backslash}" lines "${lines}")
  string(REPLACE "\n" ";" lines "${lines}")

  # The QSqlQuery objects of the file, whose exec runs a query.
  string(REGEX MATCHALL "QSqlQuery[ \t]*&?[ \t]+[A-Za-z_][A-Za-z0-9_]*" declared "${text}")
  set(queries "")
  foreach(declaration ${declared})
    string(REGEX REPLACE "^QSqlQuery[ \t]*&?[ \t]+" "" name "${declaration}")
    list(APPEND queries "${name}")
  endforeach()

  set(number 0)
  set(inComment FALSE)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REPLACE "${semicolon}" ";" line "${line}")
    string(REPLACE "${open}" "[" line "${line}")
    string(REPLACE "${close}" "]" line "${line}")
    string(REPLACE "${backslash}" "\\" line "${line}")
    # Comments may name what they warn against; only code counts.
    set(code "")
    set(rest "${line}")
    while(NOT rest STREQUAL "")
      if(inComment)
        string(FIND "${rest}" "*/" close)
        if(close EQUAL -1)
          set(rest "")
        else()
          math(EXPR after "${close} + 2")
          string(SUBSTRING "${rest}" ${after} -1 rest)
          set(inComment FALSE)
        endif()
      else()
        string(FIND "${rest}" "/*" open)
        string(FIND "${rest}" "//" lineComment)
        if(lineComment GREATER -1 AND (open EQUAL -1 OR lineComment LESS open))
          string(SUBSTRING "${rest}" 0 ${lineComment} piece)
          string(APPEND code "${piece}")
          set(rest "")
        elseif(open GREATER -1)
          string(SUBSTRING "${rest}" 0 ${open} piece)
          string(APPEND code "${piece} ")
          math(EXPR after "${open} + 2")
          string(SUBSTRING "${rest}" ${after} -1 rest)
          set(inComment TRUE)
        else()
          string(APPEND code "${rest}")
          set(rest "")
        endif()
      endif()
    endwhile()

    # What the file may call: the application's loop in main, and queries.
    if(source STREQUAL "ui/main.cpp")
      string(REGEX REPLACE "Q(Core|Gui)?Application[ \t]*::[ \t]*exec[ \t]*\\([ \t]*\\)" "" code
                           "${code}")
      string(REGEX REPLACE "(^|[^A-Za-z0-9_])app[ \t]*\\.[ \t]*exec[ \t]*\\([ \t]*\\)" "\\1" code
                           "${code}")
    endif()
    foreach(query ${queries})
      string(REGEX REPLACE "(^|[^A-Za-z0-9_])${query}[ \t]*(\\.|->)[ \t]*exec[ \t]*\\(" "\\1 query(" code
                           "${code}")
    endforeach()

    foreach(name pattern IN ZIP_LISTS names patterns)
      if(code MATCHES "${pattern}")
        string(STRIP "${line}" shown)
        string(REPLACE ";" "${semicolon}" shown "${shown}")
        list(APPEND found "${source}:${number}: ${name}: ${shown}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  list(LENGTH found count)
  foreach(offence IN LISTS found)
    string(REPLACE "${semicolon}" ";" offence "${offence}")
    message("${offence}")
  endforeach()
  message(FATAL_ERROR "${count} nested event loop(s) in ui/: open dialogs with open() or show() "
                      "and answer from their finished signal")
endif()
message(STATUS "No nested event loop in ui/ (${SOURCE_DIR})")
