"""SVG drawing: colours, a canvas, a shape notation, isometric solids and lettering."""
