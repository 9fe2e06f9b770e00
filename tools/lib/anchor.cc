namespace vb { int toollib_anchor = 0; }
