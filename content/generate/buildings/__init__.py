"""A kit of bodies, roofs and trimmings from which every building is put together."""
