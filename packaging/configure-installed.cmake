# Run while installing: writes the menu entry and the manual page for the
# prefix actually installed into, which `cmake --install --prefix` or CPack
# may set apart from the configured one. The install rules set
# QUARVELO_PACKAGING_SOURCE, QUARVELO_STAGED, QUARVELO_GZIP, PROJECT_VERSION
# and the relative install directories before including this file.
foreach(kind BINDIR DATADIR LIBEXECDIR)
  set(dir "${QUARVELO_INSTALL_${kind}}")
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  set(QUARVELO_FULL_${kind} "${dir}")
endforeach()
# The menu entry's command: the launcher's full path, quoted by the desktop
# entry's rules when it holds anything but plain path characters.
set(QUARVELO_EXEC "${QUARVELO_FULL_BINDIR}/quarvelo")
if(QUARVELO_EXEC MATCHES "[^A-Za-z0-9_./+-]")
  string(REPLACE "\\" "\\\\" QUARVELO_EXEC "${QUARVELO_EXEC}")
  foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" QUARVELO_EXEC "${QUARVELO_EXEC}")
  endforeach()
  # Inside the quotes and then once more as a string value, a backslash doubles.
  string(REPLACE "\\" "\\\\" QUARVELO_EXEC "\"${QUARVELO_EXEC}\"")
endif()
string(REPLACE "%" "%%" QUARVELO_EXEC "${QUARVELO_EXEC}")
configure_file("${QUARVELO_PACKAGING_SOURCE}/quarvelo.desktop.in"
               "${QUARVELO_STAGED}/quarvelo.desktop" @ONLY)
configure_file("${QUARVELO_PACKAGING_SOURCE}/quarvelo.6.in" "${QUARVELO_STAGED}/quarvelo.6" @ONLY)
# gzip -9 for the smallest file, -n so the same sources give the same bytes.
execute_process(COMMAND "${QUARVELO_GZIP}" -9nf "${QUARVELO_STAGED}/quarvelo.6"
                COMMAND_ERROR_IS_FATAL ANY)
