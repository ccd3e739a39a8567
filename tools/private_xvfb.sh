# Sourced by the tools that drive the program on a screen of their own:
# starts Xvfb on the first free display from :99, leaves its process id in
# $xvfb (the caller stops it on exit) and exports DISPLAY.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
