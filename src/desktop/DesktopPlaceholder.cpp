// Front-end pieces land here.
