namespace Lumavane { }
