# scdoc turns hyphenation off before .TH, whose macro turns it on again: off once more after
# it, and no line break after a hyphen either, so that paths, options and command names stay
# whole on the page and can be copied from it.
/^\.TH /a\
.nh\
.cflags 0 -\\(hy\\(em
